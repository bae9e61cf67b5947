#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLWidget>

class VistaKinemar;

/// Draws the view's scene with OpenGL: black clear colour, hidden-surface
/// removal, and the light of the view (worked per vertex, as fixed-function
/// OpenGL lights) on the solids; lines and wire boxes in their plain colour.
class SuperficieGL : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    explicit SuperficieGL(VistaKinemar& vista);
    ~SuperficieGL() override;

    /// Whether the last set-up of OpenGL failed (the shaders did not build).
    bool fallo() const { return fallido; }

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    struct Malla {
        QOpenGLBuffer buffer {QOpenGLBuffer::VertexBuffer};
        int vertices = 0;
    };
    void cargaMalla(Malla& malla, const QList<float>& datos);
    void dibujaMalla(Malla& malla, GLenum modo, const QMatrix4x4& modelo, const QColor& color, bool iluminado);
    void libera();

    VistaKinemar& vista;
    QOpenGLShaderProgram programa;
    Malla caja;
    Malla cilindro;
    Malla aristas;
    Malla lineas;
    bool fallido = false;
    /// The handler that frees the resources when the context ends first.
    QMetaObject::Connection alFinContexto;
};
