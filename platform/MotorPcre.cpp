/*
 * Wraps PCRE2's 16-bit interface. The constructor compiles a pattern once and tries JIT
 * compilation, keeping the code in a shared Compilado that frees it when the last copy goes. busca
 * runs each search with a thread_local EstadoHilo, so match data, match context and JIT stack are
 * made once per thread and reused by every later search there. Library error codes become text
 * through mensajePcre, and razonFallo names the limit behind a failed search.
 */
#include "platform/MotorPcre.h"

// Must come before pcre2.h so the library's 16-bit functions and types are chosen, matching
// QString's UTF-16 code units.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

struct MotorPcre::Compilado
{
    pcre2_code* codigo = nullptr;
    bool jit = false;

    ~Compilado() { pcre2_code_free(codigo); }
};

namespace {

/// What every search of one thread uses again: match data with room for the
/// whole match only (groups are never read), and a match context with a JIT
/// stack that grows from 32 KiB up to 512 KiB.
class EstadoHilo
{
public:
    EstadoHilo()
        : datos(pcre2_match_data_create(1, nullptr)),
          contexto(pcre2_match_context_create(nullptr)),
          pila(pcre2_jit_stack_create(32 * 1024, 512 * 1024, nullptr))
    {
        // If either allocation failed no stack is assigned; busca then refuses to search when the
        // context is missing.
        if (contexto && pila)
            pcre2_jit_stack_assign(contexto, nullptr, pila);
    }
    ~EstadoHilo()
    {
        pcre2_jit_stack_free(pila);
        pcre2_match_context_free(contexto);
        pcre2_match_data_free(datos);
    }
    EstadoHilo(const EstadoHilo&) = delete;
    EstadoHilo& operator=(const EstadoHilo&) = delete;

    pcre2_match_data* const datos;
    pcre2_match_context* const contexto;
    pcre2_jit_stack* const pila;
};

EstadoHilo& estadoHilo()
{
    // Built on a thread's first search and kept until that thread ends, so searches on different
    // threads never share match data.
    thread_local EstadoHilo estado;
    return estado;
}

QString mensajePcre(int codigo)
{
    PCRE2_UCHAR texto[256];
    // The length excludes the terminating zero; a negative result (unknown code or buffer too
    // small) falls back to "error N".
    const int largo = pcre2_get_error_message(codigo, texto, sizeof texto / sizeof texto[0]);
    if (largo < 0)
        return QStringLiteral("error %1").arg(codigo);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(texto), largo);
}

} // namespace

MotorPcre::MotorPcre(const QString& patron, bool ignoraMayusculas)
{
    int codigoError = 0;
    PCRE2_SIZE posicionError = 0;
    const uint32_t opciones = PCRE2_UTF | (ignoraMayusculas ? PCRE2_CASELESS : 0u);
    // The length is passed explicitly, so the pattern needs no terminating zero.
    pcre2_code* codigo = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(patron.utf16()), PCRE2_SIZE(patron.size()),
                                       opciones, &codigoError, &posicionError, nullptr);
    if (!codigo) {
        textoError = mensajePcre(codigoError);
        return;
    }
    auto c = std::make_shared<Compilado>();
    c->codigo = codigo;
    // Without JIT (a library built without it) the interpreter does the work.
    c->jit = pcre2_jit_compile(codigo, PCRE2_JIT_COMPLETE) == 0;
    compilado = std::move(c);
}

int MotorPcre::busca(QStringView sujeto, qsizetype desde, qsizetype& inicio, qsizetype& fin) const
{
    if (!compilado)
        return PCRE2_ERROR_NULL;
    EstadoHilo& estado = estadoHilo();
    // The members are const and made once, so a failed allocation at a thread's start makes every
    // search on that thread report no memory.
    if (!estado.datos || !estado.contexto)
        return PCRE2_ERROR_NOMEMORY;
    const auto texto = reinterpret_cast<PCRE2_SPTR>(sujeto.utf16());
    const auto largo = PCRE2_SIZE(sujeto.size());
    const int r = compilado->jit
                      ? pcre2_jit_match(compilado->codigo, texto, largo, PCRE2_SIZE(desde), 0, estado.datos,
                                        estado.contexto)
                      : pcre2_match(compilado->codigo, texto, largo, PCRE2_SIZE(desde), PCRE2_NO_UTF_CHECK,
                                    estado.datos, estado.contexto);
    // No match is 0; any other negative code goes up unchanged for razonFallo.
    if (r == PCRE2_ERROR_NOMATCH)
        return 0;
    if (r < 0)
        return r;
    // 0 says the groups did not fit in the match data; the whole match did.
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(estado.datos);
    // Offsets in UTF-16 code units: "b+" searched in "abbc" from 0 gives inicio 1 and fin 3.
    inicio = qsizetype(ovector[0]);
    fin = qsizetype(ovector[1]);
    return 1;
}

QString MotorPcre::razonFallo(int codigo)
{
    QString limite;
    switch (codigo) {
    case PCRE2_ERROR_MATCHLIMIT:
        limite = QStringLiteral("límite de cálculo excedido");
        break;
    case PCRE2_ERROR_JIT_STACKLIMIT:
        limite = QStringLiteral("límite de pila excedido");
        break;
    case PCRE2_ERROR_DEPTHLIMIT:
        limite = QStringLiteral("límite de profundidad excedido");
        break;
    case PCRE2_ERROR_HEAPLIMIT:
    // Running out of heap and failing to allocate both read as the memory limit.
    case PCRE2_ERROR_NOMEMORY:
        limite = QStringLiteral("límite de memoria excedido");
        break;
    default:
        // Any other code is described in the library's own words.
        limite = mensajePcre(codigo);
        break;
    }
    return QStringLiteral("el motor de expresiones regulares no pudo terminar la búsqueda (") + limite
           + QStringLiteral(")");
}
