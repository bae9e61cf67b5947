#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

class QFont;

/// The text box's font as the control's Font property describes it: the
/// eight attributes a host reads and stores, the character set included
/// (kept, though fonts here are chosen by name alone).
class FuenteLumora
{
public:
    /// The attributes, in the order the Font property copies them.
    enum Atributo { Bold, Charset, Italic, Name, Size, Strikethrough, Underline, Weight };
    static constexpr std::array<Atributo, 8> orden = {Bold, Charset, Italic, Name, Size,
                                                      Strikethrough, Underline, Weight};

    bool negrita = false;     ///< Bold
    qint16 juego = 0;         ///< Charset
    bool cursiva = false;     ///< Italic
    QString nombre = QStringLiteral("Courier New"); ///< Name
    double tamanio = 10;      ///< Size in points, four decimals
    bool tachada = false;     ///< Strikethrough
    bool subrayada = false;   ///< Underline
    qint16 peso = 400;        ///< Weight (400 regular, 700 bold)

    /// Courier New, 10 points, regular weight, character set 0.
    static FuenteLumora porDefecto() { return FuenteLumora(); }

    /// The stored key of an attribute ("FontBold", ...).
    static QString clave(Atributo atributo);
    /// True when this font and otra agree on the attribute.
    bool igualEn(Atributo atributo, const FuenteLumora& otra) const;
    /// Copies one attribute of otra. Bold and weight go together: bold sets
    /// the weight to 700 (regular to 400), and a weight of 700 or more is bold.
    void copiaDe(Atributo atributo, const FuenteLumora& otra);

    /// The Qt font for the text box: by name and weight; a size of 0 or
    /// less leaves Qt's default size.
    QFont aQFont() const;
    /// A size kept as a fixed-point value with four decimals.
    static double redondeaTamanio(double puntos);

    bool operator==(const FuenteLumora&) const = default;
};
