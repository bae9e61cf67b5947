/*
 * Draws the frameless start-up window centred on its screen: a vertical gradient with a border,
 * the panel icon, and the four texts of `textos` in fixed places. The first time it is shown, it
 * emits `primeraVez` once, after the show has finished; later shows emit nothing.
 */
#include "panel/VentanaCargando.h"

#include "panel/IconosPanel.h"

#include <QPainter>
#include <QScreen>
#include <QTimer>

VentanaCargando::VentanaCargando(QWidget* padre)
    : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Cargando_Vescora"));
    setWindowTitle(QStringLiteral("Vescora"));
    setFixedSize(420, 220);
    // Centres on the usable area of the window's screen; with no screen, the window stays where it
    // is.
    if (const QScreen* pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
}

QStringList VentanaCargando::textos()
{
    return {QStringLiteral("Vescora 1.4"), QStringLiteral("Componente de la familia Vescora"),
            QStringLiteral("Para Windows 95"), QStringLiteral("Ultima Revisión: Agosto 99")};
}

void VentanaCargando::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The flag is set before the signal is queued, so repeated shows never queue it twice.
    if (primeraActivacion)
        return;
    primeraActivacion = true;
    // Once the window is on the screen.
    QTimer::singleShot(0, this, &VentanaCargando::primeraVez);
}

void VentanaCargando::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QLinearGradient fondo(r.topLeft(), r.bottomLeft());
    fondo.setColorAt(0, QColor(0, 40, 120));
    fondo.setColorAt(1, QColor(0, 120, 180));
    p.fillRect(r, fondo);
    p.setPen(QPen(QColor(255, 220, 80), 2));
    // The 2 px border is inset by 1 px so that the pen is not clipped at the window's edge.
    p.drawRect(r.adjusted(1, 1, -1, -1));

    p.drawImage(QRectF(24, 28, 64, 64), IconosPanel::memo());
    // The indexes 0 to 3 below rely on `textos` returning its four entries in this order.
    const QStringList t = textos();
    QFont titulo(QStringLiteral("DejaVu Serif"));
    titulo.setPixelSize(34);
    titulo.setBold(true);
    titulo.setItalic(true);
    p.setFont(titulo);
    p.setPen(QColor(255, 220, 80));
    p.drawText(QRectF(100, 24, 300, 50), Qt::AlignLeft | Qt::AlignVCenter, t[0]);
    QFont texto(QStringLiteral("DejaVu Sans"));
    texto.setPixelSize(14);
    p.setFont(texto);
    p.setPen(Qt::white);
    p.drawText(QRectF(100, 76, 300, 22), Qt::AlignLeft | Qt::AlignVCenter, t[1]);
    p.drawText(QRectF(100, 100, 300, 22), Qt::AlignLeft | Qt::AlignVCenter, t[2]);
    texto.setPixelSize(11);
    p.setFont(texto);
    p.drawText(QRectF(24, 180, 372, 20), Qt::AlignRight | Qt::AlignVCenter, t[3]);
}
