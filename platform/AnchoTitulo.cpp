#include "platform/AnchoTitulo.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

int AnchoTitulo::de(const QFont& fuente, const QString& titulo)
{
    QFont negrita = fuente;
    negrita.setBold(true);
    // A fifth more than the text for title faces wider than the window's,
    // and room for the icon and the buttons.
    return QFontMetrics(negrita).horizontalAdvance(titulo) * 6 / 5 + 140;
}
