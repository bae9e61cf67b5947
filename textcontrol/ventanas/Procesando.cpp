/*
 * Builds a borderless, always-on-top please-wait window: a raised panel frame holds the library
 * picture beside three stacked labels. muestra creates one with no parent and centres it on the
 * primary screen. It shows the window and lets pending events run, so the window is painted before
 * the caller's long step blocks the event loop. The returned pointer owns the window, and
 * destroying it removes the window.
 */
#include "textcontrol/ventanas/Procesando.h"

#include "textcontrol/ventanas/DibujoLumora.h"

#include <QApplication>
#include <QFrame>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Procesando::Procesando(QWidget* padre)
    : QWidget(padre, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Procesando"));
    // Showing the window does not take activation away from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* marco = new QFrame(this);
    marco->setFrameShape(QFrame::Panel);
    marco->setFrameShadow(QFrame::Raised);
    marco->setLineWidth(2);
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->addWidget(marco);

    auto* imagen = new QLabel(marco);
    imagen->setPixmap(DibujoLumora::icono(48));
    auto* procesando = new QLabel(QStringLiteral("Procesando ..."), marco);
    QFont grande = procesando->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    grande.setBold(true);
    procesando->setFont(grande);
    auto* espere = new QLabel(QStringLiteral("Espere, por favor."), marco);
    auto* marca = new QLabel(QStringLiteral("®Lumora"), marco);
    marca->setAlignment(Qt::AlignRight);

    auto* textos = new QVBoxLayout;
    textos->addWidget(procesando);
    textos->addWidget(espere);
    textos->addStretch();
    textos->addWidget(marca);
    auto* fila = new QHBoxLayout(marco);
    fila->setContentsMargins(16, 12, 16, 10);
    fila->setSpacing(16);
    fila->addWidget(imagen, 0, Qt::AlignTop);
    fila->addLayout(textos);
    // The window is never smaller than 280 by 90 pixels, even when the labels ask for less.
    resize(sizeHint().expandedTo(QSize(280, 90)));
}

std::unique_ptr<Procesando> Procesando::muestra()
{
    auto ventana = std::make_unique<Procesando>();
    if (const QScreen* pantalla = QApplication::primaryScreen())
        ventana->move(pantalla->availableGeometry().center() - ventana->rect().center());
    ventana->show();
    QApplication::processEvents();
    return ventana;
}
