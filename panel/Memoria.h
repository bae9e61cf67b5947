#pragma once

#include <QDialog>

#include <array>

class Generico;
class ServicioDialogos;
class Maquina;
class ModeloPaginaMemoria;
class QLabel;
class QLineEdit;
class QTableView;
class Rimlight;
class SelectorFicheros;
class option32;
class porcentaje;

/// The memory window `Memoria`: one 4 KB page of the working memory image
/// at a time, as 256 rows of 16 bytes. The 16 page items pick the page;
/// a byte is changed by its address ("Cambiar registro") or by clicking its
/// cell; RESET clears the page shown and RESET ALL the whole memory; the
/// working image can be replaced by another image file ("Cargar") or copied
/// to one ("Salvar"). Opened modally, each time anew, on page 0.
class Memoria : public QDialog
{
    Q_OBJECT

public:
    /// Design size of the client area, in twips.
    static constexpr int anchoDiseno = 6855;
    static constexpr int altoDiseno = 5490;

    Memoria(Generico& generico, ServicioDialogos& dialogos, Maquina& maquina, SelectorFicheros& selector,
            QWidget* padre = nullptr);
    ~Memoria() override;

    /// Shows the page `paginaMemoria` of the working image.
    void actualizarGrid();
    /// The page selection of item i (0 to 15).
    void seleccionaPagina(int i);
    /// Edits the byte at the address in `Text1`.
    void editaPorDireccion();
    /// Edits the byte of a cell of the grid.
    void editaCelda(const QModelIndex& indice);
    /// Clears the page shown.
    void resetLocal();
    /// Clears the whole memory.
    void resetGlobal();
    /// Asks for an image file and makes it the working image.
    void cargaImagen();
    /// Asks for a file name and copies the working image to it.
    void salvaImagen();

    /// The digit of the shown page, "0" to "F".
    QString paginaMemoria() const;
    QTableView* grid() const { return vista; }
    ModeloPaginaMemoria* modelo() const { return pagina; }
    option32* opcion(int i) const { return opciones[size_t(i)]; }
    QLineEdit* text1() const { return direccion; }
    porcentaje* ratiobar() const { return barra; }

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construye();
    void empiezaEspera(const QString& operacion);
    void progreso(double valor);
    void terminaEspera();
    void muestraCaption();
    void avisa(const QString& texto);
    /// Stores a byte typed by the user; false (after telling why) when the
    /// image refused it.
    bool escribe(quint16 direccion, const QString& byte);

    Generico& generico;
    ServicioDialogos& dialogos;
    Maquina& maquina;
    SelectorFicheros& selector;
    ModeloPaginaMemoria* pagina;
    bool activada = false;
    std::array<option32*, 16> opciones{};
    QTableView* vista = nullptr;
    QLabel* esquina = nullptr;
    QLabel* espere = nullptr;
    porcentaje* barra = nullptr;
    QLabel* tipoOperacion = nullptr;
    QLineEdit* direccion = nullptr;
    std::array<Rimlight*, 5> comandos{};
};
