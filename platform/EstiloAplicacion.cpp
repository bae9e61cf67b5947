#include "platform/EstiloAplicacion.h"

#include "platform/VentanasEnPantalla.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool EstiloAplicacion::prepara(QCoreApplication& aplicacion)
{
    // The first installed face of each list stands in; Liberation Sans and
    // Mono have the widths of Arial and Courier New, and DejaVu Sans comes
    // from the same design family as Verdana.
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                                         QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                                QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    // Every window was laid out for the forms' own font, MS Sans Serif
    // 8.25 points, which Windows draws about as wide as Arial: controls that
    // name no font use it.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    QFont formulario(QStringLiteral("MS Sans Serif"));
    formulario.setPointSizeF(8.25);
    QGuiApplication::setFont(formulario);
    VentanasEnPantalla::instala(aplicacion);

    // "qt_es" gathers the Spanish catalogues of every Qt module.
    auto* traductor = new QTranslator(&aplicacion);
    if (!traductor->load(QStringLiteral("qt_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    QCoreApplication::installTranslator(traductor);
    return true;
}
