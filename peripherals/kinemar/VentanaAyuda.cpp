/*
 * Builds a non-modal, read-only help dialog whose text box fills it. The text comes from
 * DocumentoAyuda's runs, each inserted with its own weight.
 */
#include "peripherals/kinemar/VentanaAyuda.h"

#include "peripherals/kinemar/logica/DocumentoAyuda.h"
#include "peripherals/ventanas/RectanguloTwips.h"

#include <QTextCursor>
#include <QTextEdit>

VentanaAyuda::VentanaAyuda(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Ayuda"));
    setWindowTitle(QStringLiteral("Ayuda"));
    setFixedSize(RectanguloTwips::rect(0, 0, 6540, 5520).size());
    setModal(false);

    documento = new QTextEdit(this);
    documento->setObjectName(QStringLiteral("RichTextBox1"));
    // rect() is read after setFixedSize, so the box covers the final window.
    documento->setGeometry(rect());
    documento->setReadOnly(true);
    // Keyboard selection is added to mouse selection, so the text can be selected and copied but
    // not changed.
    documento->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(9);
    documento->setFont(fuente);

    QTextCursor cursor(documento->document());
    for (const DocumentoAyuda::Tramo& tramo : DocumentoAyuda::tramos()) {
        // Each run gets a fresh format, so one run's weight does not carry into the next, and the
        // Arial 9 font applies otherwise.
        QTextCharFormat formato;
        formato.setFontWeight(tramo.negrita ? QFont::Bold : QFont::Normal);
        cursor.insertText(tramo.texto, formato);
    }
    // Inserting leaves the cursor at the end; moving it to the start shows the document from its
    // top.
    cursor.movePosition(QTextCursor::Start);
    documento->setTextCursor(cursor);
}
