#pragma once

#include <QDialog>

struct EstadoInforme;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class ServicioDialogos;

/// The folder window "Elección del directorio destino": a drive list
/// (`Drive1`, the mounted filesystems as UnidadesMontadas gives them; one
/// that cannot be read is said when chosen), the folder list of the open
/// folder (`Dir1`: the folders above it, itself, and its subfolders; a
/// double click opens one), the open folder's path (`dirDestino`), and
/// "&Aceptar" and "&Cancelar". Loading it empties the chosen folder;
/// "&Aceptar" sets it to the folder shown, anything else leaves it empty.
class directorio : public QDialog
{
    Q_OBJECT

public:
    /// A chooser opening on the current folder; it writes its choice into
    /// estado.dirDestinoElegido and shows failures through dialogos.
    directorio(EstadoInforme& estado, ServicioDialogos& dialogos, QWidget* padre = nullptr);

    /// The folder open in the folder list.
    QString rutaActual() const { return ruta; }
    /// Opens a folder in the folder list; false (nothing changes) when it
    /// cannot be read.
    bool abreCarpeta(const QString& carpeta);
    /// Selects the drive at this index of the drive list, as a user does.
    void eligeUnidad(int indice);

    QComboBox& Drive1() const { return *unidades; }
    QListWidget& Dir1() const { return *carpetas; }
    QLabel& dirDestino() const { return *etiquetaRuta; }
    QPushButton& Command1() const { return *aceptar; }
    QPushButton& Command2() const { return *cancelar; }

private:
    void alCambiarUnidad(int indice);
    void alAbrirElemento(QListWidgetItem* elemento);
    void rellenaCarpetas();
    /// The drive whose folders hold ruta.
    int indiceUnidadDe(const QString& carpeta) const;

    EstadoInforme& estado;
    ServicioDialogos& dialogos;
    QString ruta;
    int unidadGuardada = -1;
    bool ajustandoUnidad = false;
    QComboBox* unidades;
    QListWidget* carpetas;
    QLabel* etiquetaRuta;
    QPushButton* aceptar;
    QPushButton* cancelar;
};
