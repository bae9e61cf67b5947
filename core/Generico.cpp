#include "Generico.h"

#include "BancoMemoria.h"
#include "Blancos.h"
#include "ErrorMemoria.h"
#include "Hex.h"
#include "PantallaCaracteres.h"
#include "ServicioDialogos.h"
#include "Windows1252.h"

const QString Generico::puertoLibre = QStringLiteral("NULL");

Generico::Generico(ServicioDialogos& dialogos)
    : dialogos(dialogos)
{
    puertos.fill(puertoLibre);
}

Generico::~Generico() = default;

void Generico::muestraError(const QString& mensaje)
{
    dialogos.mensaje(mensaje, IconoMensaje::Critico, QStringLiteral("ERROR"));
}

void Generico::muestraInformacion(const QString& mensaje)
{
    dialogos.mensaje(mensaje, IconoMensaje::Informacion, QStringLiteral("Vescora"));
}

BancoMemoria& Generico::banco()
{
    if (!baseDatosMemoria)
        throw ErrorMemoria(QStringLiteral("No hay ninguna imagen de memoria abierta"));
    return *baseDatosMemoria;
}

quint16 Generico::direccionDe(const QString& texto)
{
    quint32 valor = 0;
    if (!leeHex(completaDireccion(texto), valor, 0xFFFF))
        throw ErrorMemoria(QStringLiteral("Dirección de memoria no válida: %1").arg(texto));
    return quint16(valor);
}

QString Generico::leeMemoria(const QString& direccion)
{
    const quint16 d = direccionDe(direccion);
    return hex(banco().lee(d), 2);
}

void Generico::escribeMemoria(const QString& direccion, const QString& valor)
{
    const quint16 d = direccionDe(direccion);
    quint32 byte = 0;
    if (valor.size() > 2 || !leeHex(valor, byte, 0xFF))
        throw ErrorMemoria(QStringLiteral("Valor no válido para la memoria en %1: \"%2\"")
                               .arg(hex(d, 4), valor));
    banco().escribe(d, quint8(byte));
    memoriaModificada = true;
    if (d >= 0xFFE2)
        redibujaPantalla();
}

void Generico::borraDisplayMemoria()
{
    banco().escribeBloque(0xFFE2, std::vector<quint8>(30, 0));
    memoriaModificada = true;
}

void Generico::redibujaPantalla()
{
    if (!pantalla)
        return;
    BancoMemoria& b = banco();
    for (int fila = 0; fila < 2; ++fila) {
        QString texto;
        texto.reserve(15);
        for (int c = 0; c < 15; ++c)
            texto.append(Windows1252::aCaracter(b.lee(quint16(0xFFE2 + fila * 15 + c))));
        pantalla->SetTexto(qint16(fila + 1), texto);
    }
}

QString Generico::completaDireccion(const QString& texto)
{
    QString t = Blancos::quita(texto);
    if (t.size() < 4)
        t = QString(4 - t.size(), u'0') + t;
    else if (t.size() > 4)
        t.truncate(4);
    return t.toUpper();
}

QString Generico::completaByte(const QString& texto)
{
    QString t = Blancos::quita(texto);
    if (t.size() == 1)
        t.prepend(u'0');
    else if (t.size() > 2)
        t = t.right(2);
    return t.toUpper();
}

QString Generico::direccionSiguiente(const QString& direccion)
{
    quint32 v = 0;
    leeHex(Blancos::quita(direccion), v);
    return hex((v + 1) & 0xFFFF, 4);
}

QString Generico::direccionAnterior(const QString& direccion)
{
    quint32 v = 0;
    leeHex(Blancos::quita(direccion), v);
    return hex((v - 1) & 0xFFFF, 4);
}

double Generico::binarioADecimal(const QString& texto)
{
    QString t = texto.toUpper();
    const qsizetype b = t.indexOf(u'B');
    if (b >= 0)
        t.truncate(b);
    double suma = 0;
    double peso = 1;
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        if (t[i] == u'1')
            suma += peso;
        else if (t[i] != u'0')
            return -1;
        peso *= 2;
    }
    return suma;
}

bool Generico::leeHex(const QString& texto, quint32& valor, quint32 limite)
{
    return Hex::lee(texto, valor, limite);
}

QString Generico::hex(quint32 valor, int ancho)
{
    static const char* digitos = "0123456789ABCDEF";
    char buffer[9];
    int n = 0;
    do {
        buffer[8 - n++] = digitos[valor & 15];
        valor >>= 4;
    } while (valor && n < 8);
    while (n < ancho && n < 8)
        buffer[8 - n++] = '0';
    return QString::fromLatin1(buffer + 9 - n, n);
}
