/*
 * Turns memory bytes, read through the supplied function, back into text lines. desensamblaRango
 * checks the two box texts and calls desensambla. That walks the range with enchufaInstruccion,
 * which reads the opcode at ri and then as many operand bytes as the instruction table gives.
 * linea and lineaConOperandos build the text from the table's template. ri is the one piece of
 * state, and every read advances it with wrap-around.
 */
#include "core/Desensamblador.h"

#include "core/Generico.h"
#include "platform/Hex.h"
#include "core/JuegoInstrucciones.h"

const QString Desensamblador::mensajeRango = QStringLiteral("La posición inicial ha de ser inferior a la final");

namespace {

const QString finLinea = QStringLiteral("\r\n");

} // namespace

Desensamblador::Desensamblador(Lector lector)
    : lector(std::move(lector))
{
}

QString Desensamblador::lineaConOperandos(quint8 codigo, const QString& byte, const QString& palabra,
                                          const QString& destino)
{
    const Instruccion& i = JuegoInstrucciones::instruccion(codigo);
    // Unknown opcodes, INT, IN and OUT return here and skip the template. Every other opcode, 03
    // aside, has its placeholders filled below.
    switch (i.operacion) {
    case Operacion::Desconocida:
        return QStringLiteral("Código erroneo");
    case Operacion::INT:
    case Operacion::IN:
    case Operacion::OUT:
        // The assembler reads these numbers as hex with their "h".
        return QString::fromLatin1(i.mnemonico) + u' ' + byte + u'h';
    default:
        break;
    }
    // The executor's text of 03 has no blank after its comma; the lines
    // keep the form of every other move.
    if (codigo == 0x03)
        return QStringLiteral("MOV E, A");
    // The template may hold {b}, {w} or {t}; any it lacks are left alone, so one call serves every
    // operand form.
    QString t = QString::fromUtf8(i.plantilla);
    t.replace(QStringLiteral("{b}"), byte);
    t.replace(QStringLiteral("{w}"), palabra);
    t.replace(QStringLiteral("{t}"), destino);
    return t;
}

QString Desensamblador::linea(quint8 codigo, quint8 primero, quint8 segundo)
{
    // Operands are low byte first: bytes 34h, 12h give the word 1234h and the target 1235h.
    const quint32 palabra = quint32(segundo) << 8 | primero;
    // The operand of a jump or call holds the target minus 1.
    return lineaConOperandos(codigo, Hex::texto(primero, 2), Hex::texto(palabra, 4),
                             Hex::texto((palabra + 1) & 0xFFFF, 4));
}

QString Desensamblador::posicionRI() const
{
    return Hex::texto(ri, 4);
}

void Desensamblador::incrementaRI()
{
    ri = quint16(ri + 1);
}

quint8 Desensamblador::leeEnRI()
{
    return lector(ri);
}

QString Desensamblador::enchufaInstruccion()
{
    const quint8 codigo = leeEnRI();
    quint8 primero = 0;
    quint8 segundo = 0;
    switch (JuegoInstrucciones::instruccion(codigo).operando) {
    case FormaOperando::Ninguno:
        break;
    case FormaOperando::Byte:
        incrementaRI();
        primero = leeEnRI();
        break;
    case FormaOperando::Palabra:
        incrementaRI();
        primero = leeEnRI();
        incrementaRI();
        segundo = leeEnRI();
        break;
    }
    // This last step leaves ri at the byte after the instruction, where the next call starts.
    incrementaRI();
    return linea(codigo, primero, segundo) + finLinea;
}

QString Desensamblador::desensambla(quint16 inicio, quint16 fin)
{
    QString texto;
    ri = inicio;
    quint16 antes = 0;
    do {
        antes = ri;
        texto += enchufaInstruccion();
    } while (ri <= fin && ri > antes);
    return texto;
}

Desensamblador::Resultado Desensamblador::desensamblaRango(const QString& textoInicio, const QString& textoFin)
{
    Resultado r;
    r.inicio = Generico::completaDireccion(textoInicio);
    r.fin = Generico::completaDireccion(textoFin);
    quint32 inicio = 0;
    quint32 fin = 0;
    if (!Hex::lee(r.inicio, inicio, 0xFFFF)) {
        r.mensaje = QStringLiteral("La posición inicial \"%1\" no es una dirección hexadecimal.").arg(r.inicio);
        return r;
    }
    if (!Hex::lee(r.fin, fin, 0xFFFF)) {
        r.mensaje = QStringLiteral("La posición final \"%1\" no es una dirección hexadecimal.").arg(r.fin);
        return r;
    }
    // An equal start and end is refused too, so a range of at least two addresses always reaches
    // desensambla.
    if (inicio >= fin) {
        r.mensaje = mensajeRango;
        return r;
    }
    r.texto = desensambla(quint16(inicio), quint16(fin));
    return r;
}
