#pragma once

#include <QObject>
#include <QString>

#include <memory>

class CerrojoArchivo;
class ElementoEnlace;
class FuenteEnlace;
class RegistroTitulos;

/// The main window's side of the peripheral link: it holds the program's
/// application title, so that peripherals find it, and serves the link item
/// `inOut` under the topic "Form1" to them. Every assignment of the item
/// reaches the linked peripherals in order; a reply a peripheral pokes back
/// becomes the item's text. (The machine itself takes a reply in the item
/// into register A; see Maquina.)
class EnlacePrincipal : public QObject
{
    Q_OBJECT

public:
    /// The topic of the link item.
    static const QString tema; ///< "Form1"
    /// The name of the link item.
    static const QString item; ///< "inOut"

    /// Serves `inOut` once the link opens with `abre`. `titulo` is the
    /// application title and the link's service name ("Vescora").
    EnlacePrincipal(ElementoEnlace& inOut, RegistroTitulos& registro, QString titulo = QStringLiteral("Vescora"),
                    QObject* padre = nullptr);
    ~EnlacePrincipal() override;

    /// Claims the application title and starts serving the item. Fails (with
    /// `error`) when another copy of the program holds the title or the link
    /// cannot be opened; replies then cannot arrive, but the program works.
    bool abre(QString& error);
    /// Whether the link is being served.
    bool abierto() const;
    /// The link source; null until `abre` succeeds.
    FuenteEnlace* fuente() const { return fuenteEnlace.get(); }

private:
    void cambiaItem(const QString& texto);
    void recibePoke(const QString& texto);

    ElementoEnlace& inOut;
    RegistroTitulos& registro;
    QString titulo;
    std::unique_ptr<CerrojoArchivo> reclamo;
    std::unique_ptr<FuenteEnlace> fuenteEnlace;
    bool aplicandoPoke = false;
};
