#pragma once

#include "textcontrol/logica/FuenteLumora.h"

#include <QString>

#include <functional>

/// The text box's own font object, as the control's Font property hands it
/// to a host: an attribute changed through its setters changes the text box
/// at once and notifies no stored property. It works on the control's font
/// description, which it does not own; its fields read that description as
/// it is now and cannot be written past the setters. Bold and Weight go
/// together as in FuenteLumora::copiaDe.
class FuenteTexto
{
public:
    /// A view of fuente; aplica puts the font on the text box after a change.
    FuenteTexto(FuenteLumora& fuente, std::function<void()> aplica);
    FuenteTexto(const FuenteTexto&) = delete;
    FuenteTexto& operator=(const FuenteTexto&) = delete;

    /// The font as it is now.
    const FuenteLumora& valor() const { return fuente; }
    operator FuenteLumora() const { return fuente; }
    bool operator==(const FuenteLumora& otra) const { return fuente == otra; }

    const bool& negrita;
    const qint16& juego;
    const bool& cursiva;
    const QString& nombre;
    const double& tamanio;
    const bool& tachada;
    const bool& subrayada;
    const qint16& peso;

    bool Bold() const { return fuente.negrita; }
    void setBold(bool negrita);
    qint16 Charset() const { return fuente.juego; }
    void setCharset(qint16 juego);
    bool Italic() const { return fuente.cursiva; }
    void setItalic(bool cursiva);
    QString Name() const { return fuente.nombre; }
    void setName(const QString& nombre);
    /// Points, kept with four decimals.
    double Size() const { return fuente.tamanio; }
    void setSize(double puntos);
    bool Strikethrough() const { return fuente.tachada; }
    void setStrikethrough(bool tachada);
    bool Underline() const { return fuente.subrayada; }
    void setUnderline(bool subrayada);
    qint16 Weight() const { return fuente.peso; }
    void setWeight(qint16 peso);

private:
    /// Copies one attribute of nueva when it differs, then applies the font.
    void cambia(FuenteLumora::Atributo atributo, const FuenteLumora& nueva);

    FuenteLumora& fuente;
    std::function<void()> aplica;
};
