/*
 * Builds a fixed-size modal about box laid out in twips that are converted to pixels. It holds a
 * painted title strip, a picture, text labels and separator lines, and a framed opening in which a
 * tall credits label scrolls upward on a timer. Each tick moves the label by a fixed step and
 * sends it back to its starting height once it passes the lowest allowed position, so the scroll
 * repeats until the box closes. The OK button accepts the dialog; muestra builds one box on the
 * stack and runs it modally.
 */
#include "panel/AcercaDe.h"

#include "panel/Formulario.h"
#include "panel/IconosPanel.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/Temporizador.h"
#include "controls/ControlBase/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {

// Every position and size below is given in twips and goes through this conversion.
int px(int twips) { return Twips::aPixeles(twips); }

QRect enTwips(int izquierda, int arriba, int ancho, int alto)
{
    return QRect(px(izquierda), px(arriba), px(ancho), px(alto));
}

// Client area in twips.
constexpr int anchoCliente = 5895;
constexpr int altoCliente = 3135;

// setPointSizeF keeps fractional point sizes such as 8.25.
QFont arial(qreal puntos, bool negrita = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

/// The title strip: the product's name in large letters over a deep blue
/// gradient, with the memory chip picture at its left.
class TituloAcercaDe : public QFrame
{
public:
    explicit TituloAcercaDe(QWidget* padre)
        : QFrame(padre)
    {
        setObjectName(QStringLiteral("SSPanel3"));
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setAccessibleName(QStringLiteral("Vescora"));
    }

protected:
    // The painter lives in an inner scope so that it is finished before the base class paints the
    // frame; only one painter is then active on the widget at a time.
    void paintEvent(QPaintEvent* evento) override
    {
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF r = contentsRect();
            QLinearGradient fondo(r.topLeft(), r.topRight());
            fondo.setColorAt(0, QColor(0, 40, 120));
            fondo.setColorAt(1, QColor(0, 120, 180));
            p.fillRect(r, fondo);
            // The picture is a square as tall as the contents less 8 pixels, inset 4 from the top
            // and 8 from the left; the title text starts 20 pixels past it.
            const qreal lado = r.height() - 8;
            p.drawImage(QRectF(r.left() + 8, r.top() + 4, lado, lado), IconosPanel::memo());
            QFont titulo(QStringLiteral("DejaVu Serif"));
            // The letter height follows the strip: 60 percent of the contents' height.
            titulo.setPixelSize(int(r.height() * 0.6));
            titulo.setBold(true);
            titulo.setItalic(true);
            p.setFont(titulo);
            p.setPen(QColor(255, 220, 80));
            p.drawText(r.adjusted(lado + 20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vescora"));
        }
        QFrame::paintEvent(evento);
    }
};

QLabel* etiqueta(QWidget* padre, const QString& texto, const QRect& sitio, const QFont& fuente)
{
    auto* l = new QLabel(texto, padre);
    l->setFont(fuente);
    l->setGeometry(sitio);
    return l;
}

QFrame* linea(QWidget* padre, const QRect& sitio)
{
    auto* l = new QFrame(padre);
    l->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    l->setGeometry(sitio);
    return l;
}

} // namespace

QString AcercaDe::creditos()
{
    // Each entry is UTF-8 text, and the entries are joined with CR LF; the empty entries give
    // blank lines between groups.
    static const char* const lineas[] = {
        "Vescora",
        "Versión 1.4",
        "",
        "Un sistema para aprender cómo trabaja por dentro una máquina de 8 bits.",
        "",
        "",
        "La máquina",
        "Cinco registros de 8 bits",
        "Pila y contador de programa de 16 bits",
        "Cuatro indicadores",
        "64 KB de memoria",
        "256 puertos",
        "Una pantalla de 2 × 15 caracteres",
        "109 códigos de operación",
        "",
        "",
        "Panel frontal",
        "Registros, indicadores y buses, instrucción a instrucción",
        "Traza de la ejecución",
        "Visor de la memoria",
        "Imágenes de memoria",
        "",
        "",
        "Ensamblador",
        "Editor con colores por sintaxis",
        "Traductor de dos pasadas",
        "Programas ejecutables y ficheros Intel HEX",
        "",
        "",
        "Desensamblador",
        "De la memoria al texto",
        "",
        "",
        "Lumora",
        "Control de edición guiado por gramáticas",
        "Analizador léxico y sintáctico SLR",
        "",
        "",
        "Periféricos",
        "Lampex: ocho lámparas",
        "Keyvex: ocho pares de botones",
        "Kinemar: un brazo robot de tres articulaciones",
        "",
        "",
        "Controles",
        "Rimlight, Ticklamp, LED, Textpane, Gridpane, Ratiobar, Foldbox, Foldrail y Foldstack",
        "",
        "",
        "Escrito en C++ con Qt",
        "",
        "",
        "Gracias por usar Vescora",
    };
    QStringList t;
    for (const char* l : lineas)
        t << QString::fromUtf8(l);
    return t.join(QStringLiteral("\r\n"));
}

// temporizadorReal goes only to the timer, and servicios only to the OK button.
AcercaDe::AcercaDe(bool temporizadorReal, QWidget* padre, ServiciosControl* servicios)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AcercaDe"));
    setWindowTitle(QStringLiteral("Acerca de Vescora"));
    setModal(true);
    // The layout uses absolute positions, so the size is fixed.
    setFixedSize(px(anchoCliente), px(altoCliente));

    const QFont normal = arial(8.25);
    const QFont negrita = arial(8.25, true);

    (new TituloAcercaDe(this))->setGeometry(enTwips(120, 120, 5655, 735));

    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(QPixmap::fromImage(IconosPanel::ensamblador()));
    imagen->setGeometry(enTwips(240, 1020, 480, 480));
    etiqueta(this, QStringLiteral("Componente de la familia Vescora"), enTwips(840, 960, 2700, 255), negrita);
    etiqueta(this, QStringLiteral("Incluye:"), enTwips(840, 1290, 2700, 255), normal);
    etiqueta(this, QStringLiteral("Editor Ensamblador"), enTwips(1080, 1530, 2460, 255), normal);
    etiqueta(this, QStringLiteral("Versión 2.0"), enTwips(1080, 1770, 2460, 255), normal);
    linea(this, enTwips(120, 2160, 3360, 30));
    etiqueta(this, QStringLiteral("Última Revisión:"), enTwips(240, 2250, 1440, 255), normal);
    etiqueta(this, QStringLiteral("Agosto 99"), enTwips(1680, 2250, 1800, 255), negrita);
    linea(this, enTwips(120, 2535, 5655, 30));

    // The credits: a tall text moving up behind the inner panel's opening.
    auto* ssPanel1 = new QFrame(this);
    ssPanel1->setObjectName(QStringLiteral("SSPanel1"));
    ssPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ssPanel1->setGeometry(enTwips(3600, 960, 2175, 1455));
    auto* ssPanel2 = new QFrame(ssPanel1);
    ssPanel2->setObjectName(QStringLiteral("SSPanel2"));
    ssPanel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ssPanel2->setGeometry(enTwips(120, 120, 1935, 1215));
    texto = new QLabel(ssPanel2);
    texto->setObjectName(QStringLiteral("Text1"));
    texto->setFont(normal);
    // The CR LF credits are turned into plain line feeds before they go into the label.
    texto->setText(creditos().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    texto->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texto->setWordWrap(true);
    // The label is 20000 twips tall, far taller than the opening, and starts at arribaInicial;
    // ssPanel2 clips whatever lies outside it.
    texto->setGeometry(enTwips(0, arribaInicial, 1935, 20000));

    cmdOK = new Rimlight(this, servicios);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(enTwips(4680, 2640, 1095, 375));
    Formulario::aplica(this, objectName());
    // A click on the OK button closes the dialog with an accepted result.
    connect(cmdOK, &Rimlight::Click, this, &QDialog::accept);

    // Created after texto exists, because each tick moves that label.
    temporizador = new Temporizador(intervaloMs, temporizadorReal, this);
    connect(temporizador, &Temporizador::disparo, this, &AcercaDe::tick);
    temporizador->setActivo(true);
}

AcercaDe::~AcercaDe() = default;

void AcercaDe::muestra(QWidget* padre, bool temporizadorReal)
{
    // exec blocks until the box is closed, and the box is destroyed when muestra returns.
    AcercaDe caja(temporizadorReal, padre);
    caja.exec();
}

void AcercaDe::tick()
{
    // arriba is kept in twips and converted on each move. When it drops below arribaMinima it
    // jumps back to arribaInicial, which restarts the scroll from the top.
    arriba -= paso;
    if (arriba < arribaMinima)
        arriba = arribaInicial;
    texto->move(0, px(arriba));
}
