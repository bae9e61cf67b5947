/*
 * Implements the "General" page: ten check boxes and text boxes, each of which marks the page
 * changed when the user clicks or edits it. SelectionChanged fills them from the first selected
 * control. ApplyChanges writes them back into that control in layout order, converting each text
 * box with comoEntero16 and stopping with a message at the first box that does not convert.
 * Neither method acts when no control is selected.
 */
#include "textcontrol/ventanas/General.h"

#include "textcontrol/ventanas/LibreriaLumora.h"
#include "textcontrol/Lumora.h"
#include "platform/ServicioDialogos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// A text box's text as a 16-bit number, as a property assignment converts
// it: blanks around it are dropped and a fraction rounds half to even.
std::optional<qint16> comoEntero16(const QString& texto)
{
    // The C locale makes the decimal point "." whatever the user's locale. For example, " 4.5 "
    // parses as 4.5 and rounds to 4, and "5.5" rounds to 6 under the default rounding mode.
    bool ok = false;
    const double v = QLocale::c().toDouble(texto.trimmed(), &ok);
    // Text that does not parse gives no value, and so does an infinity or NaN.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double redondeado = std::nearbyint(v);
    // The range is checked after rounding. 32767.4 becomes 32767 and passes, 32767.6 becomes 32768
    // and fails, and -32768.5 rounds to the even -32768 and passes.
    if (redondeado < std::numeric_limits<qint16>::min() || redondeado > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(redondeado);
}

} // namespace

General::General(LibreriaLumora& libreria, QWidget* padre)
    : PaginaPropiedades(padre)
    , libreria(libreria)
{
    setObjectName(QStringLiteral("General"));
    const auto casilla = [this](const char* nombre, const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(QLatin1String(nombre));
        // clicked is not emitted by setCheckState, so filling the boxes in SelectionChanged does
        // not mark the page changed.
        connect(c, &QCheckBox::clicked, this, [this] { setChanged(true); });
        return c;
    };
    const auto caja = [this](const char* nombre) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QLatin1String(nombre));
        t->setMaximumWidth(80);
        // textEdited, unlike textChanged, does not fire on the setText calls in SelectionChanged.
        connect(t, &QLineEdit::textEdited, this, [this] { setChanged(true); });
        return t;
    };
    muestraMensajes = casilla("chkMuestraMensajesDeError", "Mostrar Mensajes de Error en los Análisis");
    marcarErrores = casilla("chkMarcarErrores", "Marcar línea cuando se produzca un error.");
    autoNumero = casilla("chkAutoNumero", "Optimizar números al escribir.");
    autoTAB = casilla("chkAutoTAB", "Tabular automáticamente.");
    espaciosXTAB = caja("txtEspaciosXTAB");
    autoCorreccion = casilla("chkAutoCorreccion", "Opción de AutoCorrección");
    lenguajeSensible = casilla("chkLenguajeSensible", "Lenguaje Sensible a Mayúsculas y Minúsculas.");
    margenIzquierdo = caja("txtMargenIzquierdo");
    leftBorderVisible = casilla("chkLeftBorderVisible", "Mostrar Borde del Debugger");
    borde3D = casilla("chkBorde3D", "Mostrar Borde 3D");

    auto* titulo = new QLabel(QStringLiteral("Información de caracter genérico sobre el Lumora"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    auto* etiquetaEspacios = new QLabel(QStringLiteral("Número de espacios por Tab"), this);
    etiquetaEspacios->setObjectName(QStringLiteral("lblEspaciosXTAB"));
    auto* etiquetaMargen = new QLabel(QStringLiteral("Tamaño de alineación izquierda:"), this);
    etiquetaMargen->setObjectName(QStringLiteral("lblMargenIzquierdo"));

    auto* rejilla = new QGridLayout(this);
    int fila = 0;
    rejilla->addWidget(titulo, fila++, 0, 1, 2);
    // The rows are: the title, four boxes, a label and text-box row, two boxes, a second label and
    // text-box row, and two more boxes. A last stretch row holds them all at the top.
    for (QWidget* w : {static_cast<QWidget*>(muestraMensajes), static_cast<QWidget*>(marcarErrores),
                       static_cast<QWidget*>(autoNumero), static_cast<QWidget*>(autoTAB)})
        rejilla->addWidget(w, fila++, 0, 1, 2);
    rejilla->addWidget(etiquetaEspacios, fila, 0);
    rejilla->addWidget(espaciosXTAB, fila++, 1);
    rejilla->addWidget(autoCorreccion, fila++, 0, 1, 2);
    rejilla->addWidget(lenguajeSensible, fila++, 0, 1, 2);
    rejilla->addWidget(etiquetaMargen, fila, 0);
    rejilla->addWidget(margenIzquierdo, fila++, 1);
    rejilla->addWidget(leftBorderVisible, fila++, 0, 1, 2);
    rejilla->addWidget(borde3D, fila++, 0, 1, 2);
    rejilla->setRowStretch(fila, 1);
    rejilla->setColumnStretch(0, 1);
}

void General::SelectionChanged()
{
    Lumora* c = primero();
    // With no selected control, the boxes keep whatever they held.
    if (!c)
        return;
    const auto marca = [](QCheckBox* casilla, bool valor) {
        casilla->setCheckState(valor ? Qt::Checked : Qt::Unchecked);
    };
    marca(muestraMensajes, c->MuestraMensajesDeError());
    marca(marcarErrores, c->MarcarErrores());
    marca(autoNumero, c->AutoNumero());
    marca(autoTAB, c->AutoTAB());
    // The numbers are shown in plain decimal, which comoEntero16 reads back unchanged.
    espaciosXTAB->setText(QString::number(c->EspaciosXTAB()));
    marca(autoCorreccion, c->AutoCorreccion());
    marca(lenguajeSensible, c->LenguajeSensible());
    margenIzquierdo->setText(QString::number(c->MargenIzquierdo()));
    marca(leftBorderVisible, c->LeftBorderVisible());
    marca(borde3D, c->Borde3D());
}

bool General::ApplyChanges()
{
    Lumora* c = primero();
    // No control means there is nothing to write, which counts as success so the dialog can still
    // close.
    if (!c)
        return true;
    // A grey box counts as unchecked.
    const auto marcada = [](const QCheckBox* casilla) { return casilla->checkState() == Qt::Checked; };
    const auto numero = [this](const QLineEdit* caja, const QLabel* etiqueta, auto&& aplica) {
        const std::optional<qint16> v = comoEntero16(caja->text());
        // The message quotes the text as typed, along with the box's label.
        if (!v) {
            libreria.dialogos().mensaje(QStringLiteral("\"%1\" no es un valor válido para \"%2\".")
                                            .arg(caja->text(), etiqueta->text()),
                                        IconoMensaje::Exclamacion, LibreriaLumora::titulo());
            return false;
        }
        aplica(*v);
        return true;
    };
    c->setMuestraMensajesDeError(marcada(muestraMensajes));
    c->setMarcarErrores(marcada(marcarErrores));
    c->setAutoNumero(marcada(autoNumero));
    c->setAutoTAB(marcada(autoTAB));
    // If the tab count fails, the options from MuestraMensajesDeError through AutoTAB are already
    // set and the last five are not.
    if (!numero(espaciosXTAB, findChild<QLabel*>(QStringLiteral("lblEspaciosXTAB")),
                [c](qint16 v) { c->setEspaciosXTAB(v); }))
        return false;
    c->setAutoCorreccion(marcada(autoCorreccion));
    c->setLenguajeSensible(marcada(lenguajeSensible));
    if (!numero(margenIzquierdo, findChild<QLabel*>(QStringLiteral("lblMargenIzquierdo")),
                [c](qint16 v) { c->setMargenIzquierdo(v); }))
        return false;
    c->setLeftBorderVisible(marcada(leftBorderVisible));
    c->setBorde3D(marcada(borde3D));
    return true;
}
