#pragma once

#include <QString>

/// The reason of a failed system call in the user's words. The machines the
/// system runs on may have no Spanish C locale, so the reasons a save or a
/// read can meet are kept here in Spanish; any other falls back to the C
/// library's own text.
class ErrorSistema
{
public:
    /// The text for an errno value, such as "No queda espacio en el
    /// dispositivo" for ENOSPC.
    static QString texto(int codigo);
};
