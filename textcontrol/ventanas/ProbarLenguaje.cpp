#include "textcontrol/ventanas/ProbarLenguaje.h"

#include "textcontrol/ventanas/LibreriaLumora.h"
#include "textcontrol/Lumora.h"
#include "platform/ServicioDialogos.h"

namespace {

// The test window's text control: automatic correction on, numbers left
// as typed, errors marked, strings and characters in orange, Courier New.
const QByteArray estiloPrueba = R"({"AutoCorreccion": true, "AutoNumero": false, "MarcarErrores": true,
                                   "ColorCadena": 33023, "ColorCaracter": 8438015, "FontName": "Courier New"})";

} // namespace

ProbarLenguaje::ProbarLenguaje(LibreriaLumora& libreria, QWidget* padre)
    : VentanaCodigo(libreria, estiloPrueba, padre)
{
    setObjectName(QStringLiteral("ProbarLenguaje"));
    setWindowTitle(QStringLiteral("Ventana para código de pruebas"));
    construyeHerramientas(QStringLiteral("Test"), QStringLiteral("Test"), QStringLiteral("Archivo"), false);
    ponPanelesTeclas(
        {{QStringLiteral("MAYÚS"), EstadoTeclas::Mayusculas}, {QStringLiteral("INS"), EstadoTeclas::Insercion}});
}

ProbarLenguaje::~ProbarLenguaje() = default;

bool ProbarLenguaje::despachaPropia(const QString& identificador)
{
    if (identificador != QLatin1String("Test"))
        return false;
    test();
    return true;
}

void ProbarLenguaje::test()
{
    // A failed parse was shown and marked by the control itself.
    if (Lumora1().ConstruyeArbolSintactico())
        libreria.dialogos().mensaje(QStringLiteral("Análisis sintáctico correcto"), IconoMensaje::Informacion,
                                    QStringLiteral("Prueba de la gramática"));
}

void ProbarLenguaje::done(int resultado)
{
    // Closing hands the test code back for the next test run.
    libreria.edicion.codigoPruebaEdicion = Lumora1().Text();
    QDialog::done(resultado);
}
