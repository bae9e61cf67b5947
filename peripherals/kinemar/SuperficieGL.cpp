/*
 * Renders the view's primitives with OpenGL shaders. initializeGL builds the program once per
 * context and uploads the box, cylinder and wire-box meshes as interleaved position-and-normal
 * buffers. On each frame, paintGL reads the view's primitives and view point, draws the solids lit
 * and the wire boxes unlit, and gathers line segments into one buffer that it reloads every frame.
 * Buffers and shaders belong to the context, so they are freed either when the context is about to
 * end or in the destructor. When the shaders fail, painting only clears.
 */
#include "peripherals/kinemar/SuperficieGL.h"

#include "peripherals/kinemar/escena/IluminacionKinemar.h"
#include "peripherals/kinemar/escena/MallasKinemar.h"
#include "peripherals/kinemar/VistaKinemar.h"

#include <QOpenGLContext>

namespace {

// Lighting is worked out per vertex: ambient plus diffuse times the cosine between the normal and
// the direction to `luz`, with a specular term from the half vector toward a viewer fixed on +z.
// The specular term is added only on lit faces (d > 0), and the sum is clamped to [0, 1]. Because
// `luz` is subtracted from eye-space positions, it must be given in eye space. When `iluminado` is
// below 0.5, the plain colour is used and the normal is never read.
const char* const sombreadorVertices = R"(
attribute vec3 posicion;
attribute vec3 normal;
uniform mat4 mvp;
uniform mat4 mv;
uniform mat3 matrizNormal;
uniform vec3 color;
uniform vec3 luz;
uniform float iluminado;
uniform float ambiente;
uniform float difusa;
uniform float especular;
uniform float brillo;
varying vec3 colorVertice;
void main()
{
    gl_Position = mvp * vec4(posicion, 1.0);
    if (iluminado < 0.5) {
        colorVertice = color;
        return;
    }
    vec3 ojo = (mv * vec4(posicion, 1.0)).xyz;
    vec3 n = normalize(matrizNormal * normal);
    vec3 l = normalize(luz - ojo);
    float d = max(dot(n, l), 0.0);
    vec3 c = color * (ambiente + difusa * d);
    if (d > 0.0) {
        vec3 h = normalize(l + vec3(0.0, 0.0, 1.0));
        c += vec3(especular * pow(max(dot(n, h), 0.0), brillo));
    }
    colorVertice = clamp(c, 0.0, 1.0);
}
)";

const char* const sombreadorFragmentos = R"(
varying vec3 colorVertice;
void main()
{
    gl_FragColor = vec4(colorVertice, 1.0);
}
)";

/// Position and normal of every vertex of the faces, as triangles.
QList<float> triangulos(const QList<MallasKinemar::Cara>& malla)
{
    // Each face is split into a fan from its first vertex, so a face of n vertices gives n−2
    // triangles. A quad 0,1,2,3, for example, becomes (0,1,2) and (0,2,3), and a face with fewer
    // than three vertices adds nothing. `normales` needs an entry for every vertex.
    QList<float> datos;
    const auto vertice = [&datos](const QVector3D& p, const QVector3D& n) {
        datos << p.x() << p.y() << p.z() << n.x() << n.y() << n.z();
    };
    for (const MallasKinemar::Cara& cara : malla)
        for (int i = 1; i + 1 < cara.vertices.size(); ++i) {
            vertice(cara.vertices[0], cara.normales[0]);
            vertice(cara.vertices[i], cara.normales[i]);
            vertice(cara.vertices[i + 1], cara.normales[i + 1]);
        }
    return datos;
}

QList<float> puntos(const QList<QVector3D>& lista)
{
    QList<float> datos;
    for (const QVector3D& p : lista)
        datos << p.x() << p.y() << p.z() << 0 << 0 << 1;
    return datos;
}

} // namespace

SuperficieGL::SuperficieGL(VistaKinemar& vista)
    : QOpenGLWidget(&vista)
    , vista(vista)
{
    QSurfaceFormat formato = format();
    // GL_DEPTH_TEST needs a depth buffer, and the default format may not ask for one.
    formato.setDepthBufferSize(24);
    setFormat(formato);
}

SuperficieGL::~SuperficieGL()
{
    // The context ends later, in the destructor of QOpenGLWidget, when the
    // members the handler frees are gone: it frees them here instead, while
    // they and the context live.
    disconnect(alFinContexto);
    if (isValid()) {
        makeCurrent();
        libera();
        doneCurrent();
    }
}

void SuperficieGL::libera()
{
    // This must run with the context current, because it deletes GL objects of that context.
    for (Malla* m : {&caja, &cilindro, &aristas, &lineas})
        m->buffer.destroy();
    programa.removeAllShaders();
}

void SuperficieGL::cargaMalla(Malla& malla, const QList<float>& datos)
{
    // Creating the buffer lazily lets the same call serve the first upload and the per-frame
    // reload of `lineas`.
    if (!malla.buffer.isCreated())
        malla.buffer.create();
    malla.buffer.bind();
    malla.buffer.allocate(datos.constData(), int(datos.size() * sizeof(float)));
    malla.buffer.release();
    // Six floats make one vertex; for example, two segments give 24 floats, which is 4 vertices.
    malla.vertices = int(datos.size() / 6);
}

void SuperficieGL::initializeGL()
{
    initializeOpenGLFunctions();
    // A new context (the widget moved to another window) needs its own
    // resources; the old ones went with the old context.
    alFinContexto = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        libera();
        doneCurrent();
    });

    glClearColor(0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    // The `||` skips the fragment shader once the vertex shader has failed, and `fallido` stays
    // true.
    fallido = !programa.addShaderFromSourceCode(QOpenGLShader::Vertex, sombreadorVertices)
              || !programa.addShaderFromSourceCode(QOpenGLShader::Fragment, sombreadorFragmentos);
    // The attribute locations must be bound before link(), so that indices 0 and 1 match the ones
    // the drawing code enables.
    programa.bindAttributeLocation("posicion", 0);
    programa.bindAttributeLocation("normal", 1);
    fallido = fallido || !programa.link();
    if (fallido)
        qWarning("Kinemar: the 3-D view's shaders did not build: %s", qPrintable(programa.log()));

    // The meshes load even when the shaders failed, because paintGL returns before it uses them.
    cargaMalla(caja, triangulos(MallasKinemar::caja()));
    cargaMalla(cilindro, triangulos(MallasKinemar::cilindro()));
    cargaMalla(aristas, puntos(MallasKinemar::aristasCaja()));
    // `lineas` is only created here; paintGL fills it on each frame.
    if (!lineas.buffer.isCreated())
        lineas.buffer.create();
}

void SuperficieGL::dibujaMalla(Malla& malla, GLenum modo, const QMatrix4x4& modelo, const QColor& color,
                               bool iluminado)
{
    // matrizNormal is the inverse-transpose of mv's upper 3×3, so normals stay perpendicular under
    // the scaled models.
    const QMatrix4x4 mv = vista.puntoVista().vista() * modelo;
    programa.setUniformValue("mvp", vista.puntoVista().proyeccion() * mv);
    programa.setUniformValue("mv", mv);
    programa.setUniformValue("matrizNormal", mv.normalMatrix());
    programa.setUniformValue("color", QVector3D(color.redF(), color.greenF(), color.blueF()));
    programa.setUniformValue("iluminado", iluminado ? 1.0f : 0.0f);
    malla.buffer.bind();
    programa.enableAttributeArray(0);
    programa.enableAttributeArray(1);
    // The stride is 6 floats, with the position at offset 0 and the normal at offset 3. This
    // matches what triangulos and puntos write.
    programa.setAttributeBuffer(0, GL_FLOAT, 0, 3, 6 * sizeof(float));
    programa.setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 3, 6 * sizeof(float));
    glDrawArrays(modo, 0, malla.vertices);
    malla.buffer.release();
}

void SuperficieGL::paintGL()
{
    // The viewport is in device pixels, since on high-DPI screens the framebuffer is the widget
    // size times this ratio.
    const qreal escala = devicePixelRatioF();
    // For example, a 400×300 widget at ratio 1 with a zone whose bottom is 250 gets a viewport
    // starting 50 rows up. glClear runs before the viewport is set, so the whole surface is
    // cleared.
    const QRectF zona = vista.puntoVista().ventanaVisual(QSizeF(size()) * escala);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (fallido)
        return;
    // The framebuffer counts rows from the bottom.
    glViewport(GLint(zona.left()), GLint(QSizeF(size()).height() * escala - zona.bottom()), GLsizei(zona.width()),
               GLsizei(zona.height()));

    programa.bind();
    // The light and material uniforms are the same for every primitive, so they are set once per
    // frame.
    programa.setUniformValue("luz", vista.puntoVista().luz());
    programa.setUniformValue("ambiente", IluminacionKinemar::ambiente);
    programa.setUniformValue("difusa", IluminacionKinemar::difusa);
    programa.setUniformValue("especular", IluminacionKinemar::especular);
    programa.setUniformValue("brillo", IluminacionKinemar::brillo);

    QList<float> extremos;
    QList<QColor> colores;
    // Solids and wire boxes are drawn at once with their scaled model. Lines are only collected,
    // and their ends are mapped by the unscaled `modelo`.
    for (const PrimitivaKinemar& p : vista.primitivas()) {
        switch (p.tipo) {
        case PrimitivaKinemar::Tipo::Caja:
            dibujaMalla(caja, GL_TRIANGLES, p.modeloEscalado(), p.color, true);
            break;
        case PrimitivaKinemar::Tipo::Cilindro:
            dibujaMalla(cilindro, GL_TRIANGLES, p.modeloEscalado(), p.color, true);
            break;
        case PrimitivaKinemar::Tipo::CajaAlambre:
            dibujaMalla(aristas, GL_LINES, p.modeloEscalado(), p.color, false);
            break;
        case PrimitivaKinemar::Tipo::Linea:
            for (const QVector3D& extremo : {p.modelo.map(p.desde), p.modelo.map(p.hasta)})
                extremos << extremo.x() << extremo.y() << extremo.z() << 0 << 0 << 1;
            colores << p.color;
            break;
        }
    }
    // With no lines, `lineas` keeps its previous contents and nothing is reloaded.
    if (!colores.isEmpty()) {
        // The segments are in drawing space already: one buffer holds them
        // all and each is drawn in its own colour.
        cargaMalla(lineas, extremos);
        // The segments already carry their model, so mv is just the view matrix; matrizNormal is
        // left unset because the lines are unlit.
        const QMatrix4x4 mv = vista.puntoVista().vista();
        programa.setUniformValue("mvp", vista.puntoVista().proyeccion() * mv);
        programa.setUniformValue("mv", mv);
        programa.setUniformValue("iluminado", 0.0f);
        lineas.buffer.bind();
        programa.enableAttributeArray(0);
        programa.enableAttributeArray(1);
        programa.setAttributeBuffer(0, GL_FLOAT, 0, 3, 6 * sizeof(float));
        programa.setAttributeBuffer(1, GL_FLOAT, 3 * sizeof(float), 3, 6 * sizeof(float));
        for (int i = 0; i < colores.size(); ++i) {
            programa.setUniformValue("color", QVector3D(colores[i].redF(), colores[i].greenF(), colores[i].blueF()));
            // Segment i is the pair of vertices starting at index 2i.
            glDrawArrays(GL_LINES, 2 * i, 2);
        }
        lineas.buffer.release();
    }
    programa.release();
}
