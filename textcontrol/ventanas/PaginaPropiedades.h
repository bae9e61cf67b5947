#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class Lumora;

/// A property page of the text control, as a design environment shows it
/// for the controls selected on a host form. The page works on the first
/// selected control only, through its public members. It tells its host
/// that it holds edits to apply by setting its changed flag; the host then
/// calls aplicaCambios, and termina when the page closes.
class PaginaPropiedades : public QWidget
{
    Q_OBJECT

public:
    /// The page's caption on its tab.
    virtual QString caption() const = 0;

    /// Hands the page the selected controls and fills it from the first.
    void setSelectedControls(const QList<Lumora*>& controles);
    /// The first selected control; null when none (or it is gone).
    Lumora* primero() const;

    /// The page holds edits to apply.
    bool Changed() const { return cambiada; }
    /// Sets or clears the changed flag.
    void setChanged(bool valor);

    /// Writes the page into the first control. False when a value could not
    /// be applied: the page then keeps its edits.
    virtual bool ApplyChanges() = 0;
    /// The page closes.
    virtual void Terminate() {}

signals:
    /// The changed flag was set.
    void cambiosPendientes();

protected:
    explicit PaginaPropiedades(QWidget* padre = nullptr);
    /// Fills the page from the first control.
    virtual void SelectionChanged() = 0;

private:
    QList<QPointer<Lumora>> seleccion;
    bool cambiada = false;
};
