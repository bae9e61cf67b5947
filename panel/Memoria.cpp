/*
 * The memory window has three parts: a 16-item page selector, a grid showing one page of memory
 * through `ModeloPaginaMemoria`, and a command bar. The commands edit a byte by address, clear the
 * page or all memory, and load or save a memory image. The constructor builds the controls,
 * applies the stored settings, then lights page 0. Long commands run between `empiezaEspera` and
 * `terminaEspera`, which swap the grid for a progress bar and caption under a wait cursor.
 */
#include "panel/Memoria.h"

#include "core/ErrorMemoria.h"
#include "panel/Formulario.h"
#include "core/Generico.h"
#include "platform/Hex.h"
#include "core/Maquina.h"
#include "panel/logica/ImagenesMemoria.h"
#include "panel/logica/ModeloPaginaMemoria.h"
#include "controls/Ratiobar/Porcentaje.h"
#include "panel/logica/RespuestasEdicion.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/SelectorFicheros.h"
#include "platform/ServicioDialogos.h"
#include "controls/ControlBase/Twips.h"
#include "controls/Ticklamp/option32.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

namespace {

// Each twip value is converted to pixels on its own before the rectangle is built.
QRect enTwips(int izquierda, int arriba, int ancho, int alto)
{
    return QRect(Twips::aPixeles(izquierda), Twips::aPixeles(arriba), Twips::aPixeles(ancho),
                 Twips::aPixeles(alto));
}

QFrame* panel3D(const QString& nombre, QWidget* padre, const QRect& r)
{
    auto* p = new QFrame(padre);
    p->setObjectName(nombre);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setGeometry(r);
    return p;
}

QString mensajeCelda(const QString& a)
{
    // `\r\n` splits the prompt over two lines, with the address on the second.
    return QStringLiteral("Introduzca un nuevo valor en hexadecimal para\r\nla posición de memoria ") + a;
}

} // namespace

// The page model is a child of the window and reads `maquina.baseDatosMemoria`. It exists before
// `construye`, which attaches it to the grid.
Memoria::Memoria(Generico& generico, ServicioDialogos& dialogos, Maquina& maquina, SelectorFicheros& selector,
                 QWidget* padre)
    : QDialog(padre), generico(generico), dialogos(dialogos), maquina(maquina), selector(selector),
      pagina(new ModeloPaginaMemoria(maquina.baseDatosMemoria, this))
{
    setObjectName(QStringLiteral("Memoria"));
    construye();
    // The settings are applied after `construye`, because they are read onto the controls it
    // created and named.
    Formulario::aplica(this, objectName());
    // Window set-up: page 0, its item lit.
    opciones[0]->setValor(true);
    muestraCaption();
}

Memoria::~Memoria() = default;

void Memoria::construye()
{
    setFixedSize(Twips::aPixeles(anchoDiseno), Twips::aPixeles(altoDiseno));

    QFrame* ssPanel1 = panel3D(QStringLiteral("SSPanel1"), this, enTwips(120, 120, 6615, 4600));
    auto* ssPanel2 = new QLabel(QStringLiteral("MEMORIA     64K x 8"), ssPanel1);
    ssPanel2->setObjectName(QStringLiteral("SSPanel2"));
    ssPanel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ssPanel2->setAlignment(Qt::AlignCenter);
    ssPanel2->setGeometry(enTwips(120, 120, 6375, 255));

    QFrame* ssPanel4 = panel3D(QStringLiteral("SSPanel4"), ssPanel1, enTwips(120, 425, 975, 4060));
    // 4060 / 16 = 253 twips after integer division, so the 16 items fill 4048 of the panel's 4060.
    const int altoOpcion = 4060 / 16;
    for (int i = 0; i < 16; ++i) {
        auto* o = new option32(ssPanel4);
        o->setObjectName(QStringLiteral("option321_%1").arg(i));
        o->move(Twips::aPixeles(30), Twips::aPixeles(i * altoOpcion) + 1);
        o->resize(Twips::aPixeles(900), Twips::aPixeles(altoOpcion));
        // Each item sends its own index `i` to `seleccionaPagina`. The array keeps them so that
        // handler can light exactly one.
        connect(o, &option32::Click, this, [this, i] { seleccionaPagina(i); });
        opciones[size_t(i)] = o;
    }

    espere = new QLabel(QStringLiteral("Espere, Por favor ..."), ssPanel1);
    espere->setObjectName(QStringLiteral("Espere"));
    espere->setAlignment(Qt::AlignCenter);
    espere->setGeometry(enTwips(2160, 1680, 3375, 495));
    barra = new porcentaje(ssPanel1);
    barra->setObjectName(QStringLiteral("Ratiobar"));
    barra->setGeometry(enTwips(2040, 2160, 3615, 375));
    // The progress bar and the operation caption stay hidden until a command calls
    // `empiezaEspera`.
    barra->hide();
    tipoOperacion = new QLabel(ssPanel1);
    tipoOperacion->setObjectName(QStringLiteral("TipoOperacion"));
    tipoOperacion->setFrameStyle(QFrame::Panel | QFrame::Raised);
    tipoOperacion->setAlignment(Qt::AlignCenter);
    tipoOperacion->setGeometry(enTwips(2040, 2640, 3615, 255));
    tipoOperacion->hide();

    vista = new QTableView(ssPanel1);
    vista->setObjectName(QStringLiteral("grid"));
    vista->setGeometry(enTwips(1125, 400, 5390, 4095));
    vista->setModel(pagina);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place. A click or Enter opens the input dialog through
    // `editaCelda` instead.
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setWordWrap(false);
    vista->setCornerButtonEnabled(false);
    // A small face, so that the 16 columns of a row fit the grid's width
    // beside the row headers and the scroll bar.
    QFont letra = vista->font();
    letra.setPointSize(7);
    vista->setFont(letra);
    QHeaderView* filas = vista->verticalHeader();
    filas->setSectionResizeMode(QHeaderView::Fixed);
    filas->setDefaultSectionSize(Twips::aPixeles(240));
    filas->setHighlightSections(false);
    filas->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    filas->setFixedWidth(Twips::aPixeles(420));
    QHeaderView* columnas = vista->horizontalHeader();
    columnas->setSectionResizeMode(QHeaderView::Fixed);
    columnas->setMinimumSectionSize(10);
    columnas->setHighlightSections(false);
    // This local `barra` is the scroll bar's width, not the progress bar member.
    const int barra = vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vista);
    // The grid's inner width, less the row header and scroll bar, is shared by 16 columns. For a
    // 360-pixel grid with a 1-pixel frame, a 28-pixel header and a 16-pixel bar, each column gets
    // (360 − 2 − 28 − 16)/16 = 19 pixels.
    columnas->setDefaultSectionSize((vista->width() - 2 * vista->frameWidth() - filas->width() - barra) / 16);
    // The fixed corner cell reads "MEM".
    esquina = new QLabel(QStringLiteral("MEM"), vista);
    esquina->setObjectName(QStringLiteral("MEM"));
    esquina->setAlignment(Qt::AlignCenter);
    // The label sits over the view's corner cell and lets clicks pass through to it.
    esquina->setAttribute(Qt::WA_TransparentForMouseEvents);
    esquina->setGeometry(vista->frameWidth(), vista->frameWidth(), filas->width(), columnas->sizeHint().height());
    connect(vista, &QAbstractItemView::clicked, this, &Memoria::editaCelda);
    vista->installEventFilter(this);

    QFrame* ssPanel3 = panel3D(QStringLiteral("SSPanel3"), this, enTwips(120, 4800, 6615, 570));
    direccion = new QLineEdit(ssPanel3);
    direccion->setObjectName(QStringLiteral("Text1"));
    direccion->setGeometry(enTwips(130, 120, 615, 315));
    struct Comando {
        const char* nombre;
        int izquierda, ancho;
        const char* ayuda;
        void (Memoria::*accion)();
    };
    // Each entry gives a button's name, its left edge and width in twips, its tooltip and the slot
    // its Click calls. `comandos` keeps them in this order.
    const Comando lista[] = {
        {"command1", 840, 1575, "Cambia el valor de la dirección de memoria especificada", &Memoria::editaPorDireccion},
        {"command2", 2520, 855, "Resetea el regmento activo", &Memoria::resetLocal},
        {"command5", 3480, 1095, "Resetea toda la memoria", &Memoria::resetGlobal},
        {"command3", 4680, 855, "Carga un banco de memoria completo", &Memoria::cargaImagen},
        {"command4", 5640, 855, "Salva el actual banco de memoria", &Memoria::salvaImagen},
    };
    for (size_t i = 0; i < std::size(lista); ++i) {
        auto* b = new Rimlight(ssPanel3);
        b->setObjectName(QString::fromLatin1(lista[i].nombre));
        b->setGeometry(enTwips(lista[i].izquierda, 120, lista[i].ancho, 330));
        b->setToolTip(QString::fromUtf8(lista[i].ayuda));
        connect(b, &Rimlight::Click, this, lista[i].accion);
        comandos[i] = b;
    }
}

bool Memoria::event(QEvent* evento)
{
    // The first activation after the load shows the page.
    if (evento->type() == QEvent::WindowActivate && !activada) {
        activada = true;
        const bool r = QDialog::event(evento);
        actualizarGrid();
        return r;
    }
    return QDialog::event(evento);
}

bool Memoria::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter edits the current cell: the main keyboard's and the keypad's.
    if (objeto == vista && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            editaCelda(vista->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

QString Memoria::paginaMemoria() const
{
    // The page number is written as one hex digit, 0 to F, which is the leading digit of its
    // four-digit addresses.
    return Hex::texto(quint32(pagina->pagina()), 1);
}

void Memoria::muestraCaption()
{
    setWindowTitle(ImagenesMemoria::caption(generico.imagenMemoria));
}

void Memoria::avisa(const QString& texto)
{
    dialogos.mensaje(texto, IconoMensaje::Ninguno, QStringLiteral("Vescora"));
}

// ---- busy state -----------------------------------------------------------

void Memoria::empiezaEspera(const QString& operacion)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vista->hide();
    barra->setValor(0);
    barra->show();
    tipoOperacion->setText(operacion);
    tipoOperacion->show();
    // The events are processed so the hidden grid, the bar and the caption are painted before the
    // work, which runs on this same thread.
    QCoreApplication::processEvents();
}

void Memoria::progreso(double valor)
{
    barra->setValor(float(valor));
    QCoreApplication::processEvents();
}

void Memoria::terminaEspera()
{
    barra->hide();
    tipoOperacion->hide();
    vista->show();
    vista->setFocus();
    // `restoreOverrideCursor` undoes the one `setOverrideCursor` from `empiezaEspera`. The two
    // calls must stay paired, or the wait cursor stays on.
    QApplication::restoreOverrideCursor();
}

// ---- commands -------------------------------------------------------------

void Memoria::actualizarGrid()
{
    empiezaEspera(QStringLiteral("CARGANDO REGISTROS"));
    // The progress values are fixed steps, not measured.
    progreso(25);
    // The page is a model over the image: the view reads what it shows.
    pagina->actualiza();
    progreso(60);
    progreso(99);
    terminaEspera();
}

void Memoria::seleccionaPagina(int i)
{
    // Choosing a new page lights only that item, points the model at the page and reloads the
    // grid.
    if (i != pagina->pagina()) {
        for (int j = 0; j < 16; ++j)
            opciones[size_t(j)]->setValor(j == i);
        pagina->fijaPagina(i);
        actualizarGrid();
    } else {
        // The item has toggled itself off: the page shown stays lit.
        opciones[size_t(i)]->setValor(true);
    }
}

bool Memoria::escribe(quint16 d, const QString& byte)
{
    try {
        // The typed value becomes a byte here; the page follows the image.
        maquina.escribeMemoria(Hex::texto(d, 4), byte);
    } catch (const ErrorMemoria& e) {
        // A failed write shows the error's message and returns false. Neither caller looks at the
        // result.
        avisa(e.mensaje());
        return false;
    }
    return true;
}

void Memoria::editaPorDireccion()
{
    // The typed address is completed first, then read as hex no greater than 0xFFFF. If that
    // fails, a warning quotes the text as typed and nothing else happens.
    const QString a = Generico::completaDireccion(direccion->text());
    quint32 valor = 0;
    if (!Hex::lee(a, valor, 0xFFFF)) {
        avisa(QStringLiteral("El formato de la dirección ") + direccion->text() + QStringLiteral(" es no válido."));
        return;
    }
    const quint16 d = quint16(valor);
    // The dialog is prefilled with the byte now at that address. If it is cancelled or answered
    // empty, nothing is written.
    const std::optional<QString> respuesta = dialogos.entrada(
        mensajeCelda(a + u'h'), QStringLiteral("Modificar registro de memoria ") + a + u'h',
        maquina.leeMemoria(a));
    if (!respuesta || respuesta->isEmpty())
        return;
    QString byte;
    // `leeByte` checks and normalises the answer. A rejected answer gets the matching message and
    // no write.
    if (!RespuestasEdicion::leeByte(*respuesta, byte)) {
        avisa(RespuestasEdicion::mensajeByte(*respuesta));
        return;
    }
    escribe(d, byte);
}

void Memoria::editaCelda(const QModelIndex& indice)
{
    if (!indice.isValid())
        return;
    // The address used for the write comes from the model. The text shown is the page digit
    // followed by the row and column headers' text.
    const quint16 d = pagina->direccion(indice);
    const QString a = paginaMemoria() + pagina->headerData(indice.row(), Qt::Vertical).toString()
                      + pagina->headerData(indice.column(), Qt::Horizontal).toString();
    const std::optional<QString> respuesta = dialogos.entrada(
        mensajeCelda(a), QStringLiteral("Modificar registro de memoria ") + a, indice.data().toString());
    if (!respuesta || respuesta->isEmpty())
        return;
    QString byte;
    if (!RespuestasEdicion::leeByte(*respuesta, byte)) {
        avisa(RespuestasEdicion::mensajeByte(*respuesta));
        return;
    }
    escribe(d, byte);
}

void Memoria::resetLocal()
{
    empiezaEspera(QStringLiteral("RESET LOCAL EN PROCESO"));
    // Only the page shown is cleared. Any failure is reported after the wait display is gone, and
    // the grid is not reloaded here.
    const ResultadoImagen r = ImagenesMemoria::borraPagina(maquina, pagina->pagina());
    progreso(50);
    progreso(99);
    terminaEspera();
    if (!r.bien)
        avisa(r.mensaje);
}

void Memoria::resetGlobal()
{
    empiezaEspera(QStringLiteral("RESET GLOBAL EN PROCESO"));
    progreso(10);
    // Every page in one transaction: a failure part-way changes nothing.
    const ResultadoImagen r = ImagenesMemoria::borraTodo(maquina);
    progreso(25);
    progreso(99);
    terminaEspera();
    if (!r.bien)
        avisa(r.mensaje);
}

void Memoria::cargaImagen()
{
    // The file chooser starts at the application's folder. If it returns nothing, nothing happens.
    const std::optional<QString> elegido =
        selector.abreImagen(this, QStringLiteral("Cargar imagen de la memoria"), generico.rutaAplicacion);
    if (!elegido)
        return;
    const ResultadoImagen r = ImagenesMemoria::carga(generico, maquina, *elegido);
    // A failed load beeps, shows the reason and leaves the title and grid as they were.
    if (!r.bien) {
        QApplication::beep();
        avisa(r.mensaje);
        return;
    }
    // After a good load, the title is rebuilt from `generico.imagenMemoria` and the page is
    // reread.
    muestraCaption();
    actualizarGrid();
}

void Memoria::salvaImagen()
{
    const std::optional<QString> elegido =
        selector.guardaImagen(this, QStringLiteral("Salvar imagen de la memoria"), generico.rutaAplicacion);
    if (!elegido)
        return;
    // Saving does not change the title or the grid. Only a failure shows anything.
    const ResultadoImagen r = ImagenesMemoria::salva(generico, maquina, *elegido);
    if (!r.bien) {
        QApplication::beep();
        avisa(r.mensaje);
    }
}
