/*
 * Marks parse errors in the text control. It paints a whole line, or the last token read, in the
 * control's error colour through the control's colouring routine, and records the error line in
 * the control's editing state. To find how far a token reaches, the lexer is run again over the
 * token's line. Red sign images are placed in the control's margin strip, each under the key
 * SignosError assigns, with its label kept under that key.
 */
#include "textcontrol/MarcasErrorLumora.h"

#include "textcontrol/ColoreadoLumora.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "textcontrol/logica/EstadoEdicion.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/SuperficieTexto.h"
#include "grammar/TokensReconocidos.h"
#include "controls/ControlBase/Twips.h"
#include "grammar/lectorTokens.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

MarcasErrorLumora::MarcasErrorLumora(Lumora& control) : control(control) {}

void MarcasErrorLumora::pinta(qint32 inicio, qint32 longitud, qint32 inicioSeleccion)
{
    ColoreadoLumora::pintaTramo(control, inicio, longitud, control.colorDe(control.ColorError()), inicioSeleccion);
    // Painting counts as a rewrite by the control, so the modified-line flag is reset afterwards.
    control.estadoEdicion().lineaModificada = false;
}

void MarcasErrorLumora::MarcaErrorLinea(qint32 numLinea)
{
    SuperficieTexto& caja = control.texto();
    const qint32 inicioSeleccion = caja.SelStart();
    // The line is recorded before the range check, so a line that does not exist is still recorded
    // as the error line.
    control.estadoEdicion().lineaError = numLinea;
    if (numLinea < 1 || numLinea > caja.numeroLineas())
        return;
    const qint32 inicio = caja.indiceLinea(numLinea - 1);
    pinta(inicio, qint32(caja.textoLinea(numLinea - 1).size()), inicioSeleccion);
}

void MarcasErrorLumora::MarcaErrorLineaToken()
{
    const qint32 linea = control.LineaToken();
    MarcaErrorLinea(linea);
    control.estadoEdicion().lineaError = linea;
    control.estadoEdicion().lineaModificada = false;
}

void MarcasErrorLumora::MarcaErrorToken()
{
    SuperficieTexto& caja = control.texto();
    const qint32 inicioSeleccion = caja.SelStart();
    const lectorTokens& lector = control.lenguaje().lectorUltimo();
    // At the end of the text nothing is painted and nothing is recorded.
    if (lector.ultimoToken() == lectorTokens::tokenFin())
        return;
    const qint32 linea = lector.LineaToken();
    const qint32 inicioLinea = caja.indiceLinea(linea - 1);
    // A line with no start index leaves everything unchanged.
    if (inicioLinea < 0)
        return;
    // Columns are 1-based: column 5 on a line starting at offset 40 starts at 44.
    const qint32 inicio = inicioLinea + lector.ColumnaToken() - 1;
    // Where the reading went on: the end of the longest token found at the
    // token's first character, read again over its line; one character for
    // a character that starts no token.
    qint32 largo = 1;
    // An error token keeps a length of 1.
    if (lector.ultimoToken() != lectorTokens::tokenError()) {
        qint32 finLinea = caja.indiceLinea(linea);
        // The last line has no line after it, so the length of the text is its end.
        if (finLinea < 0)
            finLinea = caja.longitud();
        const TokensReconocidos tokens =
            control.lenguaje().lexico.ReconoceTokens(caja.Text(), inicioLinea + 1, finLinea + 1);
        // longitud takes a 1-based position. A negative answer, where no token starts at that
        // position, falls back to the lexeme's length.
        largo = tokens.longitud(inicio + 1);
        if (largo < 0)
            largo = qint32(lector.ultimoLexema().size());
    }
    pinta(inicio, largo, inicioSeleccion);
    control.estadoEdicion().lineaError = linea;
}

QPixmap MarcasErrorLumora::dibujoSigno(int lado)
{
    QPixmap imagen(lado, lado);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(128, 0, 0), 1));
    pintor.setBrush(QColor(220, 0, 0));
    // The disc is inset by half a pixel so that its one-pixel outline stays inside the image.
    pintor.drawEllipse(QRectF(0.5, 0.5, lado - 1.0, lado - 1.0));
    // The stroke is a sixth of the side, at least 1 pixel wide. The cross spans 30% to 70% of the
    // side, so for a side of 20 it runs from 6 to 14.
    pintor.setPen(QPen(Qt::white, std::max(1.0, lado / 6.0), Qt::SolidLine, Qt::RoundCap));
    const double a = lado * 0.3;
    const double b = lado * 0.7;
    pintor.drawLine(QPointF(a, a), QPointF(b, b));
    pintor.drawLine(QPointF(a, b), QPointF(b, a));
    return imagen;
}

void MarcasErrorLumora::PonSignoError(qint32 numLinea)
{
    SuperficieTexto& caja = control.texto();
    QWidget& franja = control.debugBox();
    const int altoLinea = QFontMetrics(caja.font()).lineSpacing();
    // The side follows the line height, capped at 270 twips and never below 6 pixels.
    const int lado = std::max(6, std::min(altoLinea, Twips::aPixeles(270)));
    // The top of the first line shown, in the strip's pixels, and the sign
    // centred on the line's height.
    const int arribaPrimera = caja.y() + caja.arribaPrimeraLineaVisible() - franja.y() + (altoLinea - lado) / 2;
    // Positions are worked out in twips, counted from the first visible line, so the sign matches
    // the scroll position at the time it is placed.
    const qint32 arriba = SignosError::posicionLinea(numLinea, caja.primeraLineaVisible(),
                                                     qint32(Twips::desdePixeles(altoLinea)),
                                                     qint32(Twips::desdePixeles(arribaPrimera)));
    const signoDebuger signo = signosError.pon(numLinea);
    // The label is a child of the strip, so the strip owns it.
    auto* imagen = new QLabel(&franja);
    imagen->setObjectName(QStringLiteral("sig_Error%1").arg(signo.indice));
    imagen->setPixmap(dibujoSigno(lado));
    imagen->setGeometry(Twips::aPixeles(SignosError::izquierdaSigno), Twips::aPixeles(arriba), lado, lado);
    imagen->show();
    sigError.insert(signo.indice, imagen);
}
