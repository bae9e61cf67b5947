#pragma once

#include <QString>

/// The reason of a failed system call in the user's words. The machines the
/// system runs on may have no Spanish C locale, so the C library's Spanish
/// text for every errno value it knows is kept here; the texts never depend
/// on the locale, and a number that is no errno value gets "Error
/// desconocido" and the number.
class ErrorSistema
{
public:
    /// The text for an errno value, such as "No queda espacio en el
    /// dispositivo" for ENOSPC, or "Error desconocido 0" for 0.
    static QString texto(int codigo);

    /// The text for an errno value met on a path. A relative path that is
    /// missing because the working folder itself was deleted meanwhile says
    /// so, instead of naming a file that was never the trouble.
    static QString textoPara(int codigo, const QString& ruta);

    /// Whether the process's working folder still exists.
    static bool carpetaDeTrabajoExiste();
};
