/*
 * Builds the help window's protocol document as a list of bold and plain runs and flattens it to
 * plain text for callers that need no styles. The codes it lists are the ones ProtocoloKinemar
 * decodes: 21h to 23h to set an angle, 01h to 06h and 30h to read.
 */
#include "peripherals/kinemar/logica/DocumentoAyuda.h"

QList<DocumentoAyuda::Tramo> DocumentoAyuda::tramos()
{
    QList<Tramo> t;
    // Both lambdas append to the same list, so the order of the calls below is the order of the
    // document.
    const auto negrita = [&t](const QString& s) { t.append({true, s}); };
    const auto normal = [&t](const QString& s) { t.append({false, s}); };

    negrita(QStringLiteral("Documento sobre el protocolo de comunicación Kinemar - Vescora\n"));
    normal(QStringLiteral("\nSe entenderán los siguientes códigos para interactuar con el robot, según la acción "
                          "que se le desee ordenar o el dato que se le desee pedir (entrada - salida)\n"));
    negrita(QStringLiteral("\nSALIDA:\n\n"));
    QString salida;
    // One set-angle entry per joint, 21h to 23h, each followed by the two data bytes.
    for (int q = 1; q <= 3; ++q)
        salida += QStringLiteral("Orden: Situar el ángulo q%1:\nCódigo: 2%1h n1h n2h\n\n").arg(q);
    normal(salida);
    negrita(QStringLiteral("ENTRADA:\n\n"));
    QString entrada;
    for (int q = 1; q <= 3; ++q)
        for (int n = 1; n <= 2; ++n)
            entrada += QStringLiteral("Orden: Ver ángulo q%1 (n%2):\nCódigo: 0%3h\n\n").arg(q).arg(n).arg(2 * q + n - 2);
    entrada += QStringLiteral("Orden: Ver estado del robot:\nCodigo: 30h\nDevolución en la salida:\n"
                              "    00h si está parado\n    01h si está en movimiento\n\n");
    normal(entrada);
    negrita(QStringLiteral("Nota:\n"));
    // States the same rule for n1 + n2 that ProtocoloKinemar::ejecutaOrden applies, including the
    // step to the nearer side.
    normal(QStringLiteral(
        "Puesto que no se puede expresar el rango de un ángulo con un solo número de 8 bits en hexadecimal ya que "
        "su rango oscila de 0 a 255 mientras que el ángulo de 0 a 360 (o para los perfeccionistas hasta 359), se "
        "determina el convenio de expresarlo mediante la introducción de dos números (n1 y n2) de forma que el "
        "ángulo atenderá a la siguiente expresión:\n"
        "\n"
        "    s = n1 + n2  (de 0 a 510)\n"
        "    ángulo = s          si s <= 360\n"
        "    ángulo = 360 - s    si s > 360  (un ángulo negativo: FFh 91h da -40)\n"
        "    Si el ángulo así obtenido supera en más de 180 grados al ángulo actual de la articulación, se toma "
        "ángulo - 360, el lado más cercano (con q1 en 0, FFh 41h da -40).\n"
        "    Los ángulos negativos se leen en la entrada en complemento a dos: -40 se lee D8h.\n"));
    return t;
}

QString DocumentoAyuda::texto()
{
    QString todo;
    // The bold flags are dropped; only the texts are joined, in order.
    for (const Tramo& tramo : tramos())
        todo += tramo.texto;
    return todo;
}
