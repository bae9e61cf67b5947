/*
 * Builds the printer's lines for the open program in a fixed order: the name and both address
 * fields as typed, the program text under a bold banner, each data row whose value text is not
 * "00" as "position: value" from the grid, then the comment. Only the hyphen rules and the two
 * banner titles are bold.
 */
#include "assembler/ListadoPrograma.h"

#include "assembler/ConversionBases.h"
#include "assembler/DocumentoEnsamblador.h"
#include "assembler/FicheroEnsamblador.h"
#include "assembler/RejillaDatos.h"

const QString ListadoPrograma::finTexto = QStringLiteral("----");
const QString ListadoPrograma::raya = QString(39, u'-');

QList<ListadoPrograma::Linea> ListadoPrograma::lineas(const DocumentoEnsamblador& documento,
                                                      const RejillaDatos& rejilla)
{
    const ContenidoEnsamblador& c = documento.contenido;
    QList<Linea> l;
    // Both lambdas append to l, so the listing's order is the order of these calls.
    auto normal = [&l](const QString& texto) { l << Linea{texto, false}; };
    auto negrita = [&l](const QString& texto) { l << Linea{texto, true}; };

    normal(QStringLiteral("Nombre del programa : ") + documento.programaEnsamblador);
    normal(QStringLiteral("Posición Inicial del programa: ") + c.CPInicial);
    normal(QStringLiteral("Posición Inicial de los datos: ") + c.initDatos);
    normal(QString());
    // Each banner title is padded to 39 characters, the width of raya, so it lines up with the
    // rules above and below it.
    negrita(raya);
    negrita(QStringLiteral("        PROGRAMA EN ENSAMBLADOR        "));
    negrita(raya);
    normal(QString());
    // The text as it would be written to a file with a closing "----" line:
    // its lines up to the first that reads "----".
    for (const QString& linea : FicheroEnsamblador::lineasTexto(c.texto)) {
        if (linea == finTexto)
            break;
        normal(linea);
    }
    normal(QString());
    negrita(raya);
    negrita(QStringLiteral("      VALORES NO NULOS DE MEMORIA      "));
    negrita(raya);
    normal(QString());
    // A count beyond the grid's rows prints the rows the grid has.
    const qint64 n = qMin<qint64>(ConversionBases::cuentaDatos(c.numDatos), rejilla.rowCount());
    // The test compares the grid's text, so only a cell that reads exactly "00" is left out.
    for (int i = 0; i < n; ++i)
        if (rejilla.valor(i) != QStringLiteral("00"))
            normal(rejilla.posicion(i) + QStringLiteral(": ") + rejilla.valor(i));
    normal(QString());
    negrita(raya);
    normal(QString());
    normal(QStringLiteral("Comentario:"));
    normal(c.comentario);
    return l;
}
