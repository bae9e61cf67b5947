#pragma once

#include <QMenuBar>

class QAction;

/// The main window's menu bar: five menus whose entries are tools with a
/// string ID. A click on any entry reports its ID; one ID may stand in two
/// menus ("memoria", "conexion") and then acts the same from both. The
/// entry "longitudBuses" is a check entry, unchecked at start.
class Botonera : public QMenuBar
{
    Q_OBJECT

public:
    explicit Botonera(QWidget* padre = nullptr);

    /// Every entry with this ID (menu titles and separators have none).
    QList<QAction*> herramientas(const QString& id) const;
    /// Every tool ID of the entries, in menu order, each once.
    QStringList ids() const;
    /// Enables or disables every entry with this ID.
    void habilita(const QString& id, bool habilitada);
    /// True when the entries with this ID are enabled.
    bool habilitada(const QString& id) const;
    /// The checked state of a check entry.
    bool marcada(const QString& id) const;

Q_SIGNALS:
    /// An entry was clicked; for a check entry its state has already changed.
    void herramientaPulsada(const QString& id);

private:
    QMenu* menu(const QString& titulo, const QString& id);
    QAction* entrada(QMenu* menu, const QString& titulo, const QString& id);
};
