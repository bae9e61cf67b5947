#pragma once

// A machine for the executor's tests: a blank memory image in a temporary
// folder, a screen, the shared state and the machine, whose executor's step
// hooks record every call.
#include "core/BancoMemoria.h"
#include "platform/DialogosSimulados.h"
#include "core/GanchosPaso.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "core/PantallaModelo.h"
#include "platform/Hex.h"

#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <initializer_list>
#include <memory>
#include <utility>

/// Step hooks that write down each call, with the PC readout seen before the
/// fetch and the text and class of each instruction.
class GanchosGrabados : public GanchosPaso
{
public:
    explicit GanchosGrabados(const EstadoMaquina& estado)
        : estado(estado)
    {
    }
    void antesDeCaptar() override
    {
        llamadas << QStringLiteral("antes");
        pcAntes = estado.get_I_PC();
    }
    void instruccionEjecutada(const QString& textoInstruccion, int claseInstruccion) override
    {
        llamadas << QStringLiteral("ejecutada");
        texto = textoInstruccion;
        clase = claseInstruccion;
    }
    void despuesDelPaso() override { llamadas << QStringLiteral("despues"); }

    QStringList llamadas;
    QString pcAntes;
    QString texto;
    int clase = 0;

private:
    const EstadoMaquina& estado;
};

/// One memory image kept open for a whole test program and lent to each
/// machine in turn, cleared: opening and closing an image costs disk
/// flushes that would slow the tests down many times over.
class ImagenCompartida
{
public:
    ImagenCompartida()
    {
        ruta = dir.filePath(QStringLiteral("compartida.mdb"));
        BancoMemoria::creaEnBlanco(ruta);
        banco = std::make_unique<BancoMemoria>(ruta);
    }
    QTemporaryDir dir;
    QString ruta;
    std::unique_ptr<BancoMemoria> banco;
};

class MaquinaPrueba
{
public:
    using L = EstadoMaquina::Lectura;
    using Foto = std::array<QString, EstadoMaquina::numLecturas>;
    using Cambios = std::initializer_list<std::pair<L, QString>>;

    /// A machine on a blank image of its own.
    MaquinaPrueba()
    {
        ruta = dir.filePath(QStringLiteral("memoria.mdb"));
        BancoMemoria::creaEnBlanco(ruta);
        maquina.baseDatosMemoria.abre(ruta);
        maquina.fijaPantalla(&pantalla);
        ejecutor.fijaGanchos(&ganchos);
    }
    /// A machine on the shared image, cleared; it goes back when the machine
    /// ends.
    explicit MaquinaPrueba(ImagenCompartida& compartida)
        : prestada(&compartida)
    {
        ruta = compartida.ruta;
        for (int d = 0; d <= 0xFFFF; ++d) // only what the last machine left
            if (compartida.banco->lee(quint16(d)) != 0)
                compartida.banco->escribe(quint16(d), 0);
        maquina.baseDatosMemoria.reemplaza(std::move(compartida.banco));
        maquina.fijaPantalla(&pantalla);
        ejecutor.fijaGanchos(&ganchos);
    }
    ~MaquinaPrueba()
    {
        if (prestada && maquina.baseDatosMemoria.abierta())
            prestada->banco = maquina.baseDatosMemoria.suelta();
    }
    MaquinaPrueba(const MaquinaPrueba&) = delete;
    MaquinaPrueba& operator=(const MaquinaPrueba&) = delete;

    /// Places bytes in memory from an address on.
    void carga(quint16 desde, std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            maquina.escribeMemoria(desde++, quint8(b));
    }
    quint8 celda(quint16 direccion) const { return maquina.baseDatosMemoria.lee(direccion); }

    /// Puts the program counter at an address as the user does: the PC box.
    void empiezaEn(const QString& direccion) { estado.fija(L::PC, direccion); }
    void fija(L lectura, const QString& texto) { estado.fija(lectura, texto); }
    const QString& lee(L lectura) const { return estado.texto(lectura); }

    /// One step; a failed one is shown as the main window shows it.
    bool paso()
    {
        const bool completo = ejecutor.ejecutaInstruccion();
        if (!completo)
            dialogos.muestra(Generico::avisoError(ejecutor.error()));
        return completo;
    }

    Foto foto() const
    {
        Foto f;
        for (int l = 0; l < EstadoMaquina::numLecturas; ++l)
            f[l] = estado.texto(L(l));
        return f;
    }
    static Foto con(Foto base, Cambios cambios)
    {
        for (const auto& [lectura, texto] : cambios)
            base[lectura] = texto;
        return base;
    }
    /// The readout a full name stands for ("I_A", "PC" ...).
    static L lecturaDe(const QString& nombre)
    {
        for (int l = 0; l < EstadoMaquina::numLecturas; ++l)
            if (EstadoMaquina::nombre(L(l)) == nombre)
                return L(l);
        qFatal("unknown readout %s", qPrintable(nombre));
    }
    /// Goes through a list such as "I_A=12h M1234=5A P16=X1" in its order:
    /// each memory cell ("M" and a hex address, a hex byte) goes to
    /// `celda(direccion, byte)`, every other item to `otro(nombre, valor)`.
    template <class Celda, class Otro>
    static void recorreAjustes(const QString& lista, Celda celda, Otro otro)
    {
        for (const QString& a : lista.split(u' ', Qt::SkipEmptyParts)) {
            const QString nombre = a.section(u'=', 0, 0);
            const QString valor = a.section(u'=', 1);
            quint32 n = 0;
            if (nombre.startsWith(u'M') && Hex::lee(nombre.mid(1), n)) {
                quint32 v = 0;
                Hex::lee(valor, v);
                celda(quint16(n), quint8(v));
            } else {
                otro(nombre, valor);
            }
        }
    }

    /// Describes every readout that differs from the expected one; empty
    /// when all agree.
    QString diferencias(const Foto& esperada) const
    {
        QStringList lista;
        for (int l = 0; l < EstadoMaquina::numLecturas; ++l)
            if (estado.texto(L(l)) != esperada[l])
                lista << QStringLiteral("%1 is \"%2\", expected \"%3\"")
                             .arg(EstadoMaquina::nombre(L(l)), estado.texto(L(l)), esperada[l]);
        return lista.join(QStringLiteral("; "));
    }

    QTemporaryDir dir;
    QString ruta;
    ImagenCompartida* prestada = nullptr;
    DialogosSimulados dialogos;
    Generico g;
    PantallaModelo pantalla;
    Maquina maquina;
    EstadoMaquina& estado = maquina.estado;
    ElementoEnlace& inOut = maquina.inOut;
    Ejecutor& ejecutor = maquina.ejecutor;
    GanchosGrabados ganchos{estado};
};

/// Checks every readout against a picture of what it must show.
#define COMPRUEBA_LECTURAS(maquina, esperada)                                                                \
    do {                                                                                                     \
        const QString _dif = (maquina).diferencias(esperada);                                                \
        QVERIFY2(_dif.isEmpty(), qPrintable(_dif));                                                          \
    } while (false)
