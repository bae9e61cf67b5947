#include "BancoMemoria.h"

#include "ErrorMemoria.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

namespace {

const char* const digitos = "0123456789ABCDEF";

int valorHex(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

QString mensajeDe(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("sin memoria");
}

/// A prepared statement that is finalised when it goes out of scope.
class Sentencia
{
public:
    Sentencia(sqlite3* db, const QByteArray& sql)
    {
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
            s = nullptr;
    }
    ~Sentencia() { sqlite3_finalize(s); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    sqlite3_stmt* get() const { return s; }

private:
    sqlite3_stmt* s = nullptr;
};

QByteArray listaColumnas()
{
    QByteArray lista = "\"indice\"";
    for (int c = 0; c < 16; ++c)
        lista += QByteArray(", \"") + digitos[c] + "h\"";
    return lista;
}

QByteArray tablaSql(int pagina)
{
    return QByteArray("\"TABLA") + digitos[pagina & 15] + '"';
}

sqlite3* abre(const QString& ruta, int banderas)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, banderas, nullptr);
    if (rc != SQLITE_OK) {
        const QString motivo = mensajeDe(db);
        sqlite3_close(db);
        throw ErrorMemoria(QStringLiteral("No se puede abrir la imagen de memoria %1: %2").arg(ruta, motivo));
    }
    sqlite3_extended_result_codes(db, 1);
    // A double-quoted name must name a column, never fall back to a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    return db;
}

void reemplaza(const QString& temporal, const QString& destino, const QString& mensaje)
{
    if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) != 0) {
        QFile::remove(temporal);
        throw ErrorMemoria(mensaje);
    }
}

} // namespace

QString BancoMemoria::nombreTabla(int pagina)
{
    return QStringLiteral("TABLA") + QChar::fromLatin1(digitos[pagina & 15]);
}

QString BancoMemoria::nombreCampo(int digito)
{
    return QChar::fromLatin1(digitos[digito & 15]) + QStringLiteral("h");
}

void BancoMemoria::creaEnBlanco(const QString& ruta)
{
    const QString temporal = ruta + QStringLiteral(".nuevo");
    QFile::remove(temporal);
    sqlite3* db = abre(temporal, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    auto falla = [&]() {
        const QString motivo = mensajeDe(db);
        sqlite3_close(db);
        QFile::remove(temporal);
        throw ErrorMemoria(QStringLiteral("No se puede crear la imagen de memoria %1: %2").arg(ruta, motivo));
    };
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        falla();
    QByteArray valores = "?";
    for (int c = 0; c < 16; ++c)
        valores += ", '00'";
    for (int p = 0; p < numPaginas; ++p) {
        QByteArray definicion = "CREATE TABLE " + tablaSql(p) + " (\"indice\" INTEGER PRIMARY KEY";
        for (int c = 0; c < 16; ++c)
            definicion += QByteArray(", \"") + digitos[c] + "h\" TEXT NOT NULL";
        definicion += ')';
        if (sqlite3_exec(db, definicion.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            falla();
        bool bien = true;
        {
            Sentencia inserta(db, "INSERT INTO " + tablaSql(p) + " (" + listaColumnas() + ") VALUES (" + valores + ")");
            bien = inserta.get() != nullptr;
            for (int r = 0; bien && r < 256; ++r) {
                sqlite3_bind_int(inserta.get(), 1, r);
                bien = sqlite3_step(inserta.get()) == SQLITE_DONE;
                sqlite3_reset(inserta.get());
            }
        }
        if (!bien)
            falla();
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        falla();
    if (sqlite3_close(db) != SQLITE_OK) {
        QFile::remove(temporal);
        throw ErrorMemoria(QStringLiteral("No se puede crear la imagen de memoria %1").arg(ruta));
    }
    reemplaza(temporal, ruta, QStringLiteral("No se puede crear la imagen de memoria %1").arg(ruta));
}

BancoMemoria::BancoMemoria(const QString& ruta)
    : rutaArchivo(ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists() || !info.isFile())
        throw ErrorMemoria(QStringLiteral("No existe la imagen de memoria %1").arg(ruta));
    db = abre(ruta, SQLITE_OPEN_READWRITE);
    try {
        // Held exclusively, in write-ahead-log mode without a flush per
        // commit: each update is in the file when it returns, a crash of the
        // program loses nothing, and a run is not held back by the disk.
        ejecuta("PRAGMA locking_mode=EXCLUSIVE", QString());
        valida();
        ejecuta("PRAGMA journal_mode=WAL", QString());
        ejecuta("PRAGMA synchronous=NORMAL", QString());
    } catch (...) {
        cierra();
        throw;
    }
}

BancoMemoria::~BancoMemoria()
{
    cierra();
}

void BancoMemoria::cierra()
{
    for (sqlite3_stmt*& s : escrituras) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
}

void BancoMemoria::ejecuta(const char* sql, const QString& contexto) const
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw ErrorMemoria((contexto.isEmpty() ? QStringLiteral("Error en la imagen de memoria %1: %2") : contexto)
                               .arg(rutaArchivo, mensajeDe(db)));
}

void BancoMemoria::valida()
{
    const QString noValida = QStringLiteral("El archivo %1 no es una imagen de memoria válida: %2");
    for (int p = 0; p < numPaginas; ++p) {
        const QString tabla = nombreTabla(p);
        Sentencia filas(db, "SELECT " + listaColumnas() + " FROM " + tablaSql(p) + " ORDER BY \"indice\"");
        if (!filas.get()) {
            const QString motivo = mensajeDe(db);
            if (motivo.contains(QStringLiteral("no such table")))
                throw ErrorMemoria(noValida.arg(rutaArchivo, QStringLiteral("falta la tabla %1").arg(tabla)));
            if (motivo.contains(QStringLiteral("no such column")))
                throw ErrorMemoria(noValida.arg(
                    rutaArchivo, QStringLiteral("falta un campo en la tabla %1 (%2)").arg(tabla, motivo)));
            throw ErrorMemoria(noValida.arg(rutaArchivo, motivo));
        }
        int esperado = 0;
        int rc;
        while ((rc = sqlite3_step(filas.get())) == SQLITE_ROW) {
            if (esperado > 255 || sqlite3_column_type(filas.get(), 0) != SQLITE_INTEGER
                || sqlite3_column_int(filas.get(), 0) != esperado)
                throw ErrorMemoria(noValida.arg(
                    rutaArchivo, QStringLiteral("los registros de la tabla %1 no son 0 a 255").arg(tabla)));
            for (int c = 0; c < 16; ++c) {
                const unsigned char* texto = sqlite3_column_text(filas.get(), c + 1);
                const int largo = sqlite3_column_bytes(filas.get(), c + 1);
                const int alto = texto && largo == 2 ? valorHex(texto[0]) : -1;
                const int bajo = texto && largo == 2 ? valorHex(texto[1]) : -1;
                const int direccion = p * tamPagina + esperado * 16 + c;
                if (alto < 0 || bajo < 0)
                    throw ErrorMemoria(noValida.arg(
                        rutaArchivo, QStringLiteral("la celda %1 no contiene dos dígitos hexadecimales")
                                         .arg(QStringLiteral("%1").arg(direccion, 4, 16, QChar(u'0')).toUpper())));
                celdas[direccion] = quint8(alto * 16 + bajo);
            }
            ++esperado;
        }
        if (rc != SQLITE_DONE)
            throw ErrorMemoria(noValida.arg(rutaArchivo, mensajeDe(db)));
        if (esperado != 256)
            throw ErrorMemoria(noValida.arg(
                rutaArchivo, QStringLiteral("los registros de la tabla %1 no son 0 a 255").arg(tabla)));
    }
}

sqlite3_stmt* BancoMemoria::sentenciaEscritura(int pagina, int campo)
{
    sqlite3_stmt*& s = escrituras[pagina * 16 + campo];
    if (!s) {
        const QByteArray sql =
            "UPDATE " + tablaSql(pagina) + " SET \"" + digitos[campo] + "h\" = ? WHERE \"indice\" = ?";
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
            s = nullptr;
            throw ErrorMemoria(QStringLiteral("No se puede escribir en la imagen de memoria %1: %2")
                                   .arg(rutaArchivo, mensajeDe(db)));
        }
    }
    return s;
}

void BancoMemoria::escribe(quint16 direccion, quint8 valor)
{
    if (celdas[direccion] == valor)
        return; // already in the file
    sqlite3_stmt* s = sentenciaEscritura(direccion >> 12, direccion & 15);
    const char texto[2] = {digitos[valor >> 4], digitos[valor & 15]};
    sqlite3_bind_text(s, 1, texto, 2, SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, (direccion >> 4) & 0xFF);
    const int rc = sqlite3_step(s);
    const int cambios = sqlite3_changes(db);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE || cambios != 1)
        throw ErrorMemoria(QStringLiteral("No se puede escribir en la imagen de memoria %1: %2")
                               .arg(rutaArchivo, rc != SQLITE_DONE ? mensajeDe(db)
                                                                   : QStringLiteral("falta el registro")));
    celdas[direccion] = valor;
}

void BancoMemoria::escribeBloque(quint16 desde, const std::vector<quint8>& valores)
{
    const QString contexto = QStringLiteral("No se puede escribir en la imagen de memoria %1: %2");
    ejecuta("BEGIN", contexto);
    const auto copia = celdas;
    try {
        quint16 d = desde;
        for (quint8 v : valores)
            escribe(d++, v);
        ejecuta("COMMIT", contexto);
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        celdas = copia;
        throw;
    }
}

std::array<quint8, BancoMemoria::tamPagina> BancoMemoria::leePagina(int pagina) const
{
    std::array<quint8, tamPagina> datos;
    std::copy_n(celdas.begin() + (pagina & 15) * tamPagina, tamPagina, datos.begin());
    return datos;
}

void BancoMemoria::borraPagina(int pagina)
{
    QByteArray sql = "UPDATE " + tablaSql(pagina);
    for (int c = 0; c < 16; ++c)
        sql += QByteArray(c ? ", \"" : " SET \"") + digitos[c] + "h\" = '00'";
    ejecuta(sql.constData(), QStringLiteral("No se puede borrar la página de la imagen de memoria %1: %2"));
    std::fill_n(celdas.begin() + (pagina & 15) * tamPagina, tamPagina, quint8(0));
}

void BancoMemoria::borraTodo()
{
    const QString contexto = QStringLiteral("No se puede borrar la imagen de memoria %1: %2");
    ejecuta("BEGIN", contexto);
    const auto copia = celdas;
    try {
        for (int p = 0; p < numPaginas; ++p)
            borraPagina(p);
        ejecuta("COMMIT", contexto);
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        celdas = copia;
        throw;
    }
}

void BancoMemoria::copiaA(const QString& destino) const
{
    const QString temporal = destino + QStringLiteral(".nuevo");
    QFile::remove(temporal);
    // The file name is bound, never spliced into the statement.
    Sentencia copia(db, "VACUUM INTO ?");
    const QByteArray nombre = QFile::encodeName(temporal);
    bool bien = copia.get() != nullptr;
    if (bien) {
        sqlite3_bind_text(copia.get(), 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
        bien = sqlite3_step(copia.get()) == SQLITE_DONE;
    }
    if (!bien) {
        const QString motivo = mensajeDe(db);
        QFile::remove(temporal);
        throw ErrorMemoria(QStringLiteral("No se puede copiar la imagen de memoria a %1: %2").arg(destino, motivo));
    }
    reemplaza(temporal, destino, QStringLiteral("No se puede copiar la imagen de memoria a %1").arg(destino));
}
