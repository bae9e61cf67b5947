#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

/// One entry of a text control's list of functions, kept for its host at
/// design time; the control only hands the list on and names its entries
/// in its notifications.
struct FuncionLumora
{
    QString nombre;
    QString codigo;
    qint16 tipo = 0;
};

/// A list of functions shared by whoever holds it: the control and the
/// editing state pass the same list back and forth.
using ListaFunciones = std::shared_ptr<QList<FuncionLumora>>;
