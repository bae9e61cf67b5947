/*
 * Loads a program in two stages. First, Transferencia::preparaCarga checks the file, the memory
 * and the table, and can refuse with a message. Then a Transferencia writes the prepared program.
 * The byte count text, code plus data, is filled only after both stages succeed.
 */
#include "panel/logica/CargaPrograma.h"

#include "panel/logica/Transferencia.h"

CargaPrograma::Resultado CargaPrograma::carga(Maquina& maquina, TablaProgramas& tabla, const QString& ruta,
                                              const QString& nombre, const ProcesaEventos& procesaEventos)
{
    Resultado r;
    const Transferencia::Preparada preparada = Transferencia::preparaCarga(maquina, tabla, ruta, nombre);
    if (!preparada) {
        r.error = preparada.error;
        return r;
    }
    Transferencia transferencia(maquina, tabla, procesaEventos);
    if (!transferencia.transfiere(nombre, *preparada, r.error))
        return r;
    r.textoCuenta = Transferencia::textoCuenta(preparada->numCodigo + preparada->numDatos);
    return r;
}
