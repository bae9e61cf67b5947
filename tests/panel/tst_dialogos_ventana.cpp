// The program's boxes open over the window the user is working in, so a
// question from the assembler editor does not lift the main window over it.
#include "panel/DialogosVentanaActiva.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

/// Two top-level windows: the main window and a modeless editor.
struct Ventanas {
    QWidget principal;
    QWidget editor;
    DialogosVentanaActiva dialogos;
    Ventanas()
    {
        principal.setWindowTitle(QStringLiteral("principal"));
        editor.setWindowTitle(QStringLiteral("editor"));
        dialogos.fijaPrincipal(&principal);
    }
    static bool activa(QWidget& w)
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
};

/// Runs abre, which shows a box, and answers the box by closing it; returns
/// the window that owned the box.
QString duenoDeLaCaja(const std::function<void()>& abre)
{
    QString dueno = QStringLiteral("ninguno");
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* caja = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!caja || !caja->isVisible())
            return;
        vigia.stop();
        dueno = caja->parentWidget() ? caja->parentWidget()->windowTitle() : QStringLiteral("sin dueño");
        caja->reject();
    });
    vigia.start();
    abre();
    return dueno;
}

} // namespace

class TstDialogosVentana : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cajaSobreLaVentanaActiva_data()
    {
        QTest::addColumn<bool>("editorDelante");
        QTest::addColumn<bool>("entrada");
        QTest::addColumn<QString>("dueno");
        QTest::addRow("mensaje, editor delante") << true << false << QStringLiteral("editor");
        QTest::addRow("entrada, editor delante") << true << true << QStringLiteral("editor");
        QTest::addRow("mensaje, principal delante") << false << false << QStringLiteral("principal");
        QTest::addRow("entrada, principal delante") << false << true << QStringLiteral("principal");
    }
    void cajaSobreLaVentanaActiva()
    {
        QFETCH(bool, editorDelante);
        QFETCH(bool, entrada);
        QFETCH(QString, dueno);
        Ventanas v;
        QVERIFY(Ventanas::activa(v.principal));
        if (editorDelante)
            QVERIFY(Ventanas::activa(v.editor));
        const QString visto = duenoDeLaCaja([&] {
            if (entrada)
                v.dialogos.entrada(QStringLiteral("¿?"), QStringLiteral("Entrada"));
            else
                v.dialogos.mensaje(QStringLiteral("Aviso"), IconoMensaje::Critico, QStringLiteral("ERROR"));
        });
        QCOMPARE(visto, dueno);
    }

    /// A translation window closes before its message: the message goes
    /// over the editor it belonged to, not over the main window.
    void ventanaRecienCerradaCedeASuDueno()
    {
        Ventanas v;
        QVERIFY(Ventanas::activa(v.principal));
        QVERIFY(Ventanas::activa(v.editor));
        QDialog traduccion(&v.editor);
        traduccion.setWindowTitle(QStringLiteral("traduccion"));
        QString visto;
        QTimer::singleShot(0, &traduccion, [&] {
            traduccion.reject();
            visto = duenoDeLaCaja([&] {
                v.dialogos.mensaje(QStringLiteral("Error"), IconoMensaje::Critico, QStringLiteral("ERROR"));
            });
        });
        traduccion.exec();
        QCOMPARE(visto, QStringLiteral("editor"));
    }

    /// A file dialog of the editor closes and the window manager hands the
    /// activation to the main window: the question that follows still goes
    /// over the editor, which is asked to be active again.
    void dialogoCerradoDevuelveLaActivacion()
    {
        Ventanas v;
        QVERIFY(Ventanas::activa(v.principal));
        QVERIFY(Ventanas::activa(v.editor));
        QDialog fichero(&v.editor);
        connect(&fichero, &QDialog::finished, &v.principal, [&] { v.principal.activateWindow(); });
        QTimer::singleShot(0, &fichero, [&] { fichero.accept(); });
        fichero.exec();
        QTRY_COMPARE(QApplication::activeWindow(), &v.principal);
        const QString visto = duenoDeLaCaja([&] {
            v.dialogos.mensaje(QStringLiteral("¿Desea salvar?"), IconoMensaje::Informacion,
                               QStringLiteral("Atención"), BotonesMensaje::SiNo);
        });
        QCOMPARE(visto, QStringLiteral("editor"));
    }

    /// With no window shown the boxes belong to the main window.
    void sinVentanasVisibles()
    {
        Ventanas v;
        QCOMPARE(v.dialogos.ventanaDelante(), &v.principal);
    }
};

QTEST_MAIN(TstDialogosVentana)
#include "tst_dialogos_ventana.moc"
