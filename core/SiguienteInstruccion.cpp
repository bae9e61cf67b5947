#include "SiguienteInstruccion.h"

#include "EstadoMaquina.h"
#include "Generico.h"
#include "JuegoInstrucciones.h"

SiguienteInstruccion::SiguienteInstruccion(Generico& generico, const EstadoMaquina& estado, QObject* padre)
    : QObject(padre), generico(generico), estado(estado)
{
}

InstruccionDecodificada SiguienteInstruccion::decodifica(Generico& generico, const QString& direccion)
{
    QString d = Generico::completaDireccion(direccion);
    auto leeByte = [&generico](const QString& dir) {
        quint32 valor = 0;
        Generico::leeHex(generico.leeMemoria(dir), valor, 0xFF);
        return quint8(valor);
    };
    const Instruccion& i = JuegoInstrucciones::instruccion(leeByte(d));
    if (!i.valida())
        return {QStringLiteral("Cód. Erroneo"), i.clase};
    quint8 operandos[2] = {0, 0};
    for (int k = 0; k < i.longitud - 1; ++k) {
        d = Generico::direccionSiguiente(d);
        operandos[k] = leeByte(d);
    }
    return {JuegoInstrucciones::texto(i.codigo, operandos[0], operandos[1]), i.clase};
}

void SiguienteInstruccion::muestraSiguienteInstruccion()
{
    muestra(decodifica(generico, estado.texto(EstadoMaquina::I_PC)));
}

void SiguienteInstruccion::borra()
{
    muestra(InstruccionDecodificada{});
}

void SiguienteInstruccion::muestra(const InstruccionDecodificada& nueva)
{
    if (nueva.texto == actual.texto && nueva.clase == actual.clase)
        return;
    actual = nueva;
    Q_EMIT cambiada();
}
