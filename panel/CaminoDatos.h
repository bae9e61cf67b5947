#pragma once

#include "core/EstadoMaquina.h"

#include <QColor>
#include <QHash>
#include <QLine>
#include <QList>
#include <QPointer>
#include <QWidget>

class EtiquetaLectura;
class QLabel;

/// The datapath drawing of the front panel (`Picture1`): memory, address
/// and data buses, PC, SP, the operand latch, the instruction register,
/// registers A to E, the ALU, the flags and the control unit with its
/// control lines, and the bus legend. Every machine-state readout sits on it
/// as a label bound to EstadoMaquina. The drawing keeps its size and places
/// when the widget grows.
class CaminoDatos : public QWidget
{
    Q_OBJECT

public:
    /// Design size of the drawing in pixels (7575 × 5145 twips).
    static constexpr int anchoDiseno = 505;
    static constexpr int altoDiseno = 343;
    /// Number of bus-width marks.
    static constexpr int numMarcas = 18;

    explicit CaminoDatos(QWidget* padre = nullptr);

    /// Shows the readouts of `estado` and follows their changes; null
    /// detaches the drawing.
    void connectTo(EstadoMaquina* estado);
    /// While deferred (a run, whose window paints only now and then), a
    /// change only marks its readout; `publica` then shows the marked
    /// readouts' texts. Leaving the deferred mode publishes.
    void setDiferido(bool diferido);
    /// Shows the texts of the readouts changed since the last publication.
    void publica();

    /// The readout label of a machine-state text (not PC or FIN, which are
    /// text boxes elsewhere).
    EtiquetaLectura* lectura(EstadoMaquina::Lectura l) const { return lecturas.value(l); }
    /// The name label of a flag ("L_FZ" ...), by its readout.
    EtiquetaLectura* nombreBandera(EstadoMaquina::Lectura l) const { return nombresBanderas.value(l); }
    /// The memory box `Picture3`, disabled during a run.
    QWidget* cajaMemoria() const { return memoria; }
    /// `Label17` "MEM" and `Label18` "64K x 8" inside the memory box.
    EtiquetaLectura* etiquetaMem() const { return label17; }
    EtiquetaLectura* etiquetaTamanio() const { return label18; }

    /// Where lamp i (1 to 8) of the row of lamps stands, in pixels.
    static QRect posicionLampara(int i);

    /// Shows or hides the bus-width marks and their numbers.
    void verLongitudBuses(bool mostrar);
    bool longitudBusesVisible() const { return marcasVisibles; }
    /// The numbers written beside the marks: "2", "16" or "8".
    static QString numeroMarca(int i);

    /// The colour of the control lines and of the legend's sample line.
    QColor colorControl() const { return colorLineas; }
    void fijaColorControl(const QColor& color);
    /// The control lines (`lineaUC`), in pixels.
    const QList<QLine>& lineasControl() const { return lineaUC; }

    QSize sizeHint() const override { return {anchoDiseno, altoDiseno}; }

Q_SIGNALS:
    /// The memory box or its "MEM" label was double-clicked, or "64K x 8" clicked.
    void memoriaPedida();
    /// The user asked to edit a readout: a double click on a register, latch,
    /// bus or flag readout or on a flag's name label, a single click on I_LL.
    void edicionPedida(EstadoMaquina::Lectura lectura);

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    EtiquetaLectura* creaLectura(EstadoMaquina::Lectura l, const QRect& r, QWidget* padre);
    QLabel* creaTexto(const QString& texto, const QRect& r, int puntos = 7, bool negrita = false);
    void muestra(EstadoMaquina::Lectura l, const QString& texto);
    void construyeLineas();

    QPointer<EstadoMaquina> estado;
    QHash<EstadoMaquina::Lectura, EtiquetaLectura*> lecturas;
    bool diferido = false;
    quint32 pendientes = 0; ///< one bit per readout changed while deferred
    QHash<EstadoMaquina::Lectura, EtiquetaLectura*> nombresBanderas;
    QWidget* memoria = nullptr;
    EtiquetaLectura* label17 = nullptr;
    EtiquetaLectura* label18 = nullptr;
    QList<QLabel*> numLongitud;
    QList<QLine> lineaUC;
    QColor colorLineas{192, 0, 0};
    bool marcasVisibles = false;
};
