#include "core/AccesoImagen.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace {

/// The access this one goes through for everything else.
constexpr const char* accesoBase = "unix-none";
constexpr const char* accesoPropio = "vescora-imagen";

/// An open file of this access: SQLite's handle, the file's own methods
/// (those of the base access's file, some made here), and, after them in the
/// same allocation, the base access's handle for the file.
struct Archivo {
    sqlite3_file propio;
    sqlite3_io_methods metodos;
    sqlite3_file* base;
};

sqlite3_vfs* vfsBase = nullptr;
sqlite3_vfs vfsPropio;

sqlite3_file* baseDe(sqlite3_file* f)
{
    return reinterpret_cast<Archivo*>(f)->base;
}

int cierra(sqlite3_file* f)
{
    sqlite3_file* base = baseDe(f);
    const int rc = base->pMethods ? base->pMethods->xClose(base) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}

int trunca(sqlite3_file* f, sqlite3_int64 tamano)
{
    sqlite3_file* base = baseDe(f);
    sqlite3_int64 actual = -1;
    if (base->pMethods->xFileSize(base, &actual) == SQLITE_OK && actual == tamano)
        return SQLITE_OK;
    return base->pMethods->xTruncate(base, tamano);
}

// Everything else goes to the base access unchanged.
int lee(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return baseDe(f)->pMethods->xRead(baseDe(f), b, n, o); }
int escribe(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    return baseDe(f)->pMethods->xWrite(baseDe(f), b, n, o);
}
int sincroniza(sqlite3_file* f, int flags) { return baseDe(f)->pMethods->xSync(baseDe(f), flags); }
int tamano(sqlite3_file* f, sqlite3_int64* t) { return baseDe(f)->pMethods->xFileSize(baseDe(f), t); }
int bloquea(sqlite3_file* f, int n) { return baseDe(f)->pMethods->xLock(baseDe(f), n); }
int desbloquea(sqlite3_file* f, int n) { return baseDe(f)->pMethods->xUnlock(baseDe(f), n); }
int reservado(sqlite3_file* f, int* r) { return baseDe(f)->pMethods->xCheckReservedLock(baseDe(f), r); }
int control(sqlite3_file* f, int op, void* a) { return baseDe(f)->pMethods->xFileControl(baseDe(f), op, a); }
int sector(sqlite3_file* f) { return baseDe(f)->pMethods->xSectorSize(baseDe(f)); }
int caracteristicas(sqlite3_file* f) { return baseDe(f)->pMethods->xDeviceCharacteristics(baseDe(f)); }
int shmMapa(sqlite3_file* f, int i, int t, int e, void volatile** p)
{
    return baseDe(f)->pMethods->xShmMap(baseDe(f), i, t, e, p);
}
int shmBloquea(sqlite3_file* f, int o, int n, int fl) { return baseDe(f)->pMethods->xShmLock(baseDe(f), o, n, fl); }
void shmBarrera(sqlite3_file* f) { baseDe(f)->pMethods->xShmBarrier(baseDe(f)); }
int shmSuelta(sqlite3_file* f, int b) { return baseDe(f)->pMethods->xShmUnmap(baseDe(f), b); }
int trae(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return baseDe(f)->pMethods->xFetch(baseDe(f), o, n, p); }
int devuelve(sqlite3_file* f, sqlite3_int64 o, void* p) { return baseDe(f)->pMethods->xUnfetch(baseDe(f), o, p); }

/// The methods of a file whose base handle has `base`: each one the base
/// has, as a call of the base's; none where the base has none (the base
/// access keeps no shared memory, so SQLite must not find any here either).
sqlite3_io_methods metodosSobre(const sqlite3_io_methods& base)
{
    sqlite3_io_methods m{};
    m.iVersion = base.iVersion;
    m.xClose = cierra;
    m.xRead = lee;
    m.xWrite = escribe;
    m.xTruncate = trunca;
    m.xSync = sincroniza;
    m.xFileSize = tamano;
    m.xLock = bloquea;
    m.xUnlock = desbloquea;
    m.xCheckReservedLock = reservado;
    m.xFileControl = control;
    m.xSectorSize = sector;
    m.xDeviceCharacteristics = caracteristicas;
    if (base.iVersion >= 2) {
        m.xShmMap = base.xShmMap ? shmMapa : nullptr;
        m.xShmLock = base.xShmLock ? shmBloquea : nullptr;
        m.xShmBarrier = base.xShmBarrier ? shmBarrera : nullptr;
        m.xShmUnmap = base.xShmUnmap ? shmSuelta : nullptr;
    }
    if (base.iVersion >= 3) {
        m.xFetch = base.xFetch ? trae : nullptr;
        m.xUnfetch = base.xUnfetch ? devuelve : nullptr;
    }
    return m;
}

int abre(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int flags, int* salida)
{
    auto* archivo = reinterpret_cast<Archivo*>(f);
    archivo->base = reinterpret_cast<sqlite3_file*>(archivo + 1);
    f->pMethods = nullptr;
    const int rc = vfsBase->xOpen(vfsBase, nombre, archivo->base, flags, salida);
    if (archivo->base->pMethods) {
        archivo->metodos = metodosSobre(*archivo->base->pMethods);
        f->pMethods = &archivo->metodos;
    }
    return rc;
}

void registra()
{
    vfsBase = sqlite3_vfs_find(accesoBase);
    if (!vfsBase)
        return;
    vfsPropio = *vfsBase;
    vfsPropio.zName = accesoPropio;
    vfsPropio.szOsFile = int(sizeof(Archivo)) + vfsBase->szOsFile;
    vfsPropio.xOpen = abre;
    vfsPropio.pNext = nullptr;
    if (sqlite3_vfs_register(&vfsPropio, 0) != SQLITE_OK)
        vfsBase = nullptr;
}

} // namespace

const char* AccesoImagen::nombre()
{
    static std::once_flag una;
    std::call_once(una, registra);
    return vfsBase ? accesoPropio : accesoBase;
}
