/*
 * Implements the folder chooser. The constructor builds the widgets, fills the drive list from the
 * mount table and opens the current folder. It then selects the drive holding that folder and
 * clears the stored choice. Activating a list item opens that item's folder in a later event.
 * Choosing a drive opens its root and goes back to the previous drive if that fails. Only
 * "&Aceptar" writes the shown path into estado.dirDestinoElegido.
 */
#include "textcontrol/ventanas/directorio.h"

#include "platform/ServicioDialogos.h"
#include "platform/UnidadesMontadas.h"
#include "textcontrol/diseno/EstadoInforme.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Folder paths as the chooser shows them: no separator at the end, except
// for a drive's root.
QString limpia(const QString& carpeta)
{
    // For example "/home/a/../b/" becomes "/home/b"; a relative path is first made absolute
    // against the current folder.
    return QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
}

// Each list item keeps its full path under this role, because its visible text is indented and
// holds only the last name.
constexpr int rolRuta = Qt::UserRole;

} // namespace

directorio::directorio(EstadoInforme& estado, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , estado(estado)
    , dialogos(dialogos)
{
    setObjectName(QStringLiteral("directorio"));
    setWindowTitle(QStringLiteral("Elección del directorio destino"));
    unidades = new QComboBox(this);
    unidades->setObjectName(QStringLiteral("Drive1"));
    carpetas = new QListWidget(this);
    carpetas->setObjectName(QStringLiteral("Dir1"));
    etiquetaRuta = new QLabel(this);
    etiquetaRuta->setObjectName(QStringLiteral("dirDestino"));
    etiquetaRuta->setFrameShape(QFrame::StyledPanel);
    etiquetaRuta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("Command1"));
    aceptar->setDefault(true);
    cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Command2"));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(etiquetaRuta);
    columna->addWidget(carpetas, 1);
    columna->addWidget(unidades);
    columna->addLayout(botones);

    // The mounted filesystems, the root first, from the mount table alone:
    // asking a mount for its state waits as long as its server does.
    for (const QString& raiz : UnidadesMontadas::actuales())
        unidades->addItem(raiz, raiz);

    // Load: the current folder, its drive, and no folder chosen yet.
    abreCarpeta(QDir::currentPath());
    // The guard makes alCambiarUnidad ignore this change. unidadGuardada keeps the index to return
    // to when a later drive cannot be opened; it is -1 when no root holds the folder.
    ajustandoUnidad = true;
    unidades->setCurrentIndex(indiceUnidadDe(ruta));
    ajustandoUnidad = false;
    unidadGuardada = unidades->currentIndex();
    // Emptied here, so closing the dialog any way but "&Aceptar" leaves no choice.
    estado.dirDestinoElegido.clear();

    connect(unidades, &QComboBox::currentIndexChanged, this, &directorio::alCambiarUnidad);
    connect(carpetas, &QListWidget::itemActivated, this, &directorio::alAbrirElemento);
    connect(aceptar, &QPushButton::clicked, this, [this] {
        // Stores the label's native-separator form of ruta, not ruta itself.
        this->estado.dirDestinoElegido = etiquetaRuta->text();
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A fixed dialog border.
    setFixedSize(360, 380);
}

// The longest root that holds the folder wins. With roots "/", "/home" and "/home/u/net", the
// folder "/home/u/net/x" matches all three and gets the index of "/home/u/net". A root is tested
// with a trailing "/", so "/homes" is not inside "/home". Returns -1 when nothing matches.
int directorio::indiceUnidadDe(const QString& carpeta) const
{
    int mejor = -1;
    qsizetype largo = -1;
    for (int i = 0; i < unidades->count(); ++i) {
        const QString raiz = unidades->itemData(i).toString();
        const bool dentro = carpeta == raiz || raiz == QLatin1String("/")
                            || carpeta.startsWith(raiz.endsWith(u'/') ? raiz : raiz + u'/');
        if (dentro && raiz.size() > largo) {
            mejor = i;
            largo = raiz.size();
        }
    }
    return mejor;
}

bool directorio::abreCarpeta(const QString& carpeta)
{
    const QString limpia_ = limpia(carpeta);
    const QDir dir(limpia_);
    // On failure ruta, the label and the list stay as they were.
    if (!dir.exists() || !dir.isReadable())
        return false;
    ruta = limpia_;
    etiquetaRuta->setText(QDir::toNativeSeparators(ruta));
    rellenaCarpetas();
    return true;
}

void directorio::rellenaCarpetas()
{
    carpetas->clear();
    // The folders from the root down to the open one, each one step further
    // in, then its subfolders.
    QStringList cadena;
    // Walks upward, prepending each path, so "/home/u" gives "/", "/home", "/home/u"; it stops at
    // the root or when cdUp fails.
    for (QDir d(ruta);; ) {
        cadena.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int nivel = 0;
    for (const QString& c : cadena) {
        const QString nombre = QDir(c).isRoot() ? c : QFileInfo(c).fileName();
        auto* elemento = new QListWidgetItem(QString(nivel * 2, u' ') + nombre, carpetas);
        elemento->setData(rolRuta, c);
        if (c == ruta) {
            QFont negrita = elemento->font();
            negrita.setBold(true);
            elemento->setFont(negrita);
            carpetas->setCurrentItem(elemento);
        }
        ++nivel;
    }
    // Subfolders are listed one level deeper than the open folder, sorted by name ignoring case,
    // without "." and "..".
    const QStringList hijas = QDir(ruta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& h : hijas) {
        auto* elemento = new QListWidgetItem(QString(nivel * 2, u' ') + h, carpetas);
        elemento->setData(rolRuta, QDir(ruta).filePath(h));
    }
}

void directorio::alAbrirElemento(QListWidgetItem* elemento)
{
    if (!elemento)
        return;
    // The list is rebuilt after the item's own event is over.
    const QString carpeta = elemento->data(rolRuta).toString();
    // Queued because abreCarpeta clears the list, which deletes the item whose activation is still
    // being handled.
    QMetaObject::invokeMethod(this, [this, carpeta] { abreCarpeta(carpeta); }, Qt::QueuedConnection);
}

void directorio::eligeUnidad(int indice)
{
    unidades->setCurrentIndex(indice);
}

void directorio::alCambiarUnidad(int indice)
{
    // Skips changes made under the guard and an empty selection.
    if (ajustandoUnidad || indice < 0)
        return;
    const QString raiz = unidades->itemData(indice).toString();
    if (!abreCarpeta(raiz)) {
        dialogos.mensaje(QStringLiteral("La unidad %1 no está preparada o no se puede leer.").arg(raiz),
                         IconoMensaje::Ninguno, QStringLiteral("Atención"));
        // Goes back to the last drive that opened, under the guard so that drive is not opened
        // again; ruta stays as it was.
        ajustandoUnidad = true;
        unidades->setCurrentIndex(unidadGuardada);
        ajustandoUnidad = false;
        return;
    }
    unidadGuardada = indice;
}
