#pragma once

#include <QElapsedTimer>
#include <QObject>

class QTimer;
class RobotKinemar;

/// The arm's motion: every tick of a 1 ms timer moves one joint one degree
/// toward its destination, q1 first, then q2, then q3, and the matrix labels
/// follow each step. The tick after the last step puts the robot at rest
/// and the position column of the matrix shows the point of the inverse
/// kinematics boxes.
///
/// A destination with a fraction of a degree is reached: the last step of a
/// joint moves it by what remains. While `pausa` is on, ticks do nothing.
///
/// The timer runs while the robot moves. When painting or other work holds
/// the event loop back, the ticks due in the time that passed are all made
/// at the next timer event, so the arm keeps one degree per millisecond.
class MovimientoKinemar : public QObject
{
    Q_OBJECT

public:
    /// Ticks made at one timer event at most; time beyond it (a stopped
    /// process, say) is dropped.
    static constexpr int maximoPorEvento = 100;

    /// The motion of `robot`; `conReloj` false leaves the ticks to `tick`
    /// (tests step it by hand).
    explicit MovimientoKinemar(RobotKinemar& robot, bool conReloj = true, QObject* padre = nullptr);

    /// Whether the arm holds still with a motion under way (`PAUSA`).
    bool pausa() const { return pausado; }
    void fijaPausa(bool valor) { pausado = valor; }

    /// One tick of the timer. Returns true when it stepped a joint or ended
    /// the motion.
    bool tick();

    /// Whether the timer is running.
    bool relojActivo() const;

Q_SIGNALS:
    /// The arm moved or came to rest: the view redraws. At most once per
    /// timer event.
    void paso();

private:
    void alCambiarEstado(bool enMovimiento);
    void alDispararReloj();

    RobotKinemar& robot;
    bool pausado = false;
    QTimer* reloj = nullptr;
    QElapsedTimer cronometro;
    qint64 ticksHechos = 0;
};
