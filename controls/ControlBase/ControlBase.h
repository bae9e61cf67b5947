#pragma once

#include <QWidget>

#include <memory>

class BolsaPropiedades;
class ServiciosControl;

/// The base of every custom control.
///
/// It gives a control what its host offers: the ambient facts (whether the
/// host runs or is being designed, and the name the host gave the control),
/// the notice that a stored property changed, and the platform services
/// (pointer, colour depth, timers). It also holds the stored-property entry
/// points the host calls: `cargaPropiedades` when it loads the control,
/// `escribePropiedades` when it saves.
///
/// Positions and sizes inside a control are kept in twips (15 per pixel);
/// colours as Windows colour values, turned into QColor by `colorWindows`.
class ControlBase : public QWidget
{
    Q_OBJECT

public:
    /// A control on `padre`. `servicios` may be null: the control then uses
    /// its own platform services. Controls created inside a control share
    /// their container's services.
    explicit ControlBase(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);
    ~ControlBase() override;

    /// The services this control reads the pointer, depth and timers from.
    ServiciosControl& servicios() const { return *serviciosUsados; }

    /// Ambient user mode: true while the host runs (the default), false while
    /// it is being designed. The host sets it before loading stored data.
    bool modoUsuario() const { return enEjecucion; }
    /// Sets the ambient user mode.
    void setModoUsuario(bool enEjecucion) { this->enEjecucion = enEjecucion; }
    /// The name the host gave this control (its object name).
    QString nombre() const { return objectName(); }

    /// True for a control that another control created for its own use; the
    /// host window's stored data does not hold it.
    bool interno() const { return esInterno; }
    /// Marks the control as part of the control that created it.
    void setInterno(bool interno) { esInterno = interno; }

    /// Loads the control from its stored data: its read procedure, then its
    /// layout pass, as a host does after creating it.
    void cargaPropiedades(const BolsaPropiedades& bolsa);
    /// The control's write procedure: puts its stored properties into the bag.
    virtual void escribePropiedades(BolsaPropiedades& bolsa) const;

    /// The colour a Windows colour value stands for, system colours taken
    /// from this control's palette.
    QColor colorWindows(quint32 valor) const;
    /// The control's width in twips.
    double anchoTwips() const;
    /// The control's height in twips.
    double altoTwips() const;
    /// Resizes the control to a size in twips (rounded to whole pixels) and
    /// runs the layout pass, also while the control is hidden.
    void setTamanioTwips(double ancho, double alto);

Q_SIGNALS:
    /// A stored property changed; `clave` is its stored key. The host marks
    /// its stored data as changed.
    void propiedadCambiada(const QString& clave);

protected:
    /// The control's read procedure; the default reads nothing.
    virtual void leePropiedades(const BolsaPropiedades& bolsa);
    /// The layout pass, run on every resize and after loading; the default does nothing.
    virtual void disposicion();
    /// Tells the host that the stored property `clave` changed.
    void notificaCambio(const QString& clave) { Q_EMIT propiedadCambiada(clave); }

    void resizeEvent(QResizeEvent* evento) override;

private:
    std::unique_ptr<ServiciosControl> serviciosPropios;
    ServiciosControl* serviciosUsados;
    bool enEjecucion = true;
    bool esInterno = false;
};
