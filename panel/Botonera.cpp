/*
 * Builds the menu bar from titled menus whose entries carry their tool ID as `objectName`.
 * Clicking any entry emits `herramientaPulsada` with that ID. The queries go by ID rather than by
 * pointer, through a recursive `findChildren` over the menus. An ID placed in two menus
 * ("memoria", "conexion") is therefore enabled and disabled together, and the read-back methods
 * look only at the first match.
 */
#include "panel/Botonera.h"

#include <QAction>
#include <QMenu>

Botonera::Botonera(QWidget* padre)
    : QMenuBar(padre)
{
    setObjectName(QStringLiteral("botonera"));

    // The menu's own name is set on the `QMenu` widget, not on an action, so `herramientas` never
    // returns a menu for that ID.
    QMenu* archivo = menu(QStringLiteral("Archivo"), QStringLiteral("ID_Archivo"));
    entrada(archivo, QStringLiteral("Cargar software"), QStringLiteral("cargar"));
    entrada(archivo, QStringLiteral("Salvar software"), QStringLiteral("salvar"));
    archivo->addSeparator();
    entrada(archivo, QStringLiteral("Imprimir traza"), QStringLiteral("ID_Imprimir"));
    archivo->addSeparator();
    entrada(archivo, QStringLiteral("Salir"), QStringLiteral("salir"));

    QMenu* ensamblador = menu(QStringLiteral("Ensamblador"), QStringLiteral("ID_Ensamblador"));
    entrada(ensamblador, QStringLiteral("Editor de ensamblador"), QStringLiteral("ensamblador"));
    entrada(ensamblador, QStringLiteral("Desensamblar"), QStringLiteral("ID_Desensamblar"));

    QMenu* hardware = menu(QStringLiteral("Hardware"), QStringLiteral("ID_Hardware"));
    entrada(hardware, QStringLiteral("Ver Memoria"), QStringLiteral("memoria"));
    hardware->addSeparator();
    entrada(hardware, QStringLiteral("Conectar periféricos..."), QStringLiteral("conexion"));

    QMenu* opciones = menu(QStringLiteral("Opciones"), QStringLiteral("opciones"));
    // This is the only checkable entry. `QAction` flips its check state before emitting
    // `triggered`, so the ID reaches listeners with the new state already in place.
    entrada(opciones, QStringLiteral("Ver longitud de los buses"), QStringLiteral("longitudBuses"))->setCheckable(true);
    entrada(opciones, QStringLiteral("Color del bus de control"), QStringLiteral("colorBUS"));
    entrada(opciones, QStringLiteral("Ver Memoria"), QStringLiteral("memoria"));
    entrada(opciones, QStringLiteral("Ver fracción de memoria"), QStringLiteral("verFraccionMemoria"));
    opciones->addSeparator();
    entrada(opciones, QStringLiteral("Conectar periféricos..."), QStringLiteral("conexion"));
    opciones->addSeparator();
    entrada(opciones, QStringLiteral("Retardo entre instrucciones"), QStringLiteral("retardo"));
    opciones->addSeparator();
    entrada(opciones, QStringLiteral("RESET"), QStringLiteral("reset"));

    QMenu* ayuda = menu(QStringLiteral("A&yuda"), QStringLiteral("ayuda"));
    entrada(ayuda, QStringLiteral("Contenido"), QStringLiteral("contenido"));
    ayuda->addSeparator();
    entrada(ayuda, QStringLiteral("Acerca de ..."), QStringLiteral("acercaDe"));
}

QMenu* Botonera::menu(const QString& titulo, const QString& id)
{
    QMenu* m = addMenu(titulo);
    m->setObjectName(id);
    return m;
}

QAction* Botonera::entrada(QMenu* menu, const QString& titulo, const QString& id)
{
    // Entry captions carry no accelerators: a literal "&" stays visible.
    QString texto = titulo;
    // Example: "Save & exit" becomes "Save && exit", which Qt shows as "Save & exit". Menu titles
    // skip this step, so in "A&yuda" the y stays an accelerator.
    texto.replace(u'&', QStringLiteral("&&"));
    QAction* a = menu->addAction(texto);
    a->setObjectName(id);
    // The ID is captured by value, so each lambda keeps its own copy after this call returns.
    connect(a, &QAction::triggered, this, [this, id] { Q_EMIT herramientaPulsada(id); });
    return a;
}

QList<QAction*> Botonera::herramientas(const QString& id) const
{
    QList<QAction*> lista;
    // The search is recursive, from the bar down through every menu. Separators and submenu
    // holders are dropped, leaving only clickable entries.
    for (QAction* a : findChildren<QAction*>(id))
        if (!a->isSeparator() && !a->menu())
            lista << a;
    return lista;
}

QStringList Botonera::ids() const
{
    QStringList lista;
    // Each top-level action here comes from `addMenu`, so `menu()` is not null. The `contains`
    // check keeps the first position of an ID found twice. The list therefore starts "cargar",
    // "salvar", "ID_Imprimir", "salir".
    for (QAction* m : actions())
        for (QAction* a : m->menu()->actions())
            if (!a->isSeparator() && !lista.contains(a->objectName()))
                lista << a->objectName();
    return lista;
}

void Botonera::habilita(const QString& id, bool habilitada)
{
    for (QAction* a : herramientas(id))
        a->setEnabled(habilitada);
}

bool Botonera::habilitada(const QString& id) const
{
    const QList<QAction*> lista = herramientas(id);
    // An unknown ID gives an empty list, which reads as disabled. The same holds for `marcada`
    // below, which reads as unchecked.
    return !lista.isEmpty() && lista.first()->isEnabled();
}

bool Botonera::marcada(const QString& id) const
{
    const QList<QAction*> lista = herramientas(id);
    return !lista.isEmpty() && lista.first()->isChecked();
}
