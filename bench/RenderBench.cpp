/*
 * Draws a grid of 500 lit cubes through the engine and then through bare GL calls, to show what
 * the engine adds. Cubes builds the scene and keeps each cube's matrix. PlainScene takes the
 * shader source, material values, mesh and texture from it and renders into a framebuffer of its
 * own. The baseline needs an engine frame first, because the plain program reads the view and
 * light blocks which that frame filled. It compares the two pictures before timing anything.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/Vocabulary.h"
#include "engine/gpu/Gpu.h"
#include "engine/pipeline/Lighting.h"
#include "engine/pipeline/ShaderPass.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/window/Screen.h"

namespace {

constexpr int kColumns = 25;
constexpr int kRows = 20;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTextureSize = 64;

/// Lit, textured cubes that a camera sees all of.
struct Cubes {
    Cubes() {
        Screen::SetDisplaySize(kWidth, kHeight);
        const auto camera = SceneObject::Create("Camera", root->GetTransform())->AddComponent<Camera>();
        camera->GetTransform().SetPosition({0, 0, -20});
        camera->backgroundColor = Color::black;
        const auto sun = SceneObject::Create("Sun", root->GetTransform())->AddComponent<Light>();
        sun->lightType = LightType::Directional;
        sun->GetTransform().SetEulerAngles({40, 30, 0});

        // Every third texel in row order becomes red: i = 66 is x 2, y 1. As 64 is no multiple of
        // 3, the pattern shifts from row to row.
        for (int i = 0; i < kTextureSize * kTextureSize; i += 3)
            texture->SetPixel(i % kTextureSize, i / kTextureSize, Color::red);
        const auto material = New<Material>(Shader::Find("Lit"));
        material->SetMainTexture(texture);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const auto cube = CreatePrimitive(PrimitiveType::Cube, root->GetTransform());
                cube->GetComponent<Renderer>()->SetSharedMaterial(material);
                // Centres the grid roughly on the origin: column 0 lies at (0 - 12.5) * 1.5 =
                // -18.75 and column 24 at 17.25.
                cube->GetTransform().SetPosition({(column - kColumns / 2.0f) * 1.5f, (row - kRows / 2.0f) * 1.1f, 0});
                cube->GetTransform().SetLocalScale(Vector3::one * 0.6f);
                cube->GetTransform().SetEulerAngles({row * 10.0f, column * 10.0f, 0});
                // Taken last, when position, scale and rotation are set, or the plain scene would
                // draw the cube differently.
                matrices.push_back(cube->GetTransform().LocalToWorld());
            }
        }
    }
    ~Cubes() { DestroyImmediate(root); }

    Ref<SceneObject> root = SceneObject::Create();
    Ref<Texture2D> texture = New<Texture2D>(kTextureSize, kTextureSize);
    std::vector<Matrix4x4> matrices;
};

/// The same shader code, mesh and texture in plain GL. It leaves what the engine had bound as it was.
class PlainScene {
public:
    explicit PlainScene(const Cubes& cubes) {
        // The old bindings have to be read first, since the Make functions bind their own objects
        // and leave them bound for Draw.
        glGetIntegerv(GL_CURRENT_PROGRAM, &oldProgram_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVertexArray_);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFramebuffer_);
        MakeProgram(*cubes.root->GetComponentInChildren<Renderer>()->SharedMaterial());
        MakeMesh(cubes.root->GetComponentInChildren<MeshFilter>()->SharedMesh()->Data());
        MakeTexture(cubes.texture->GetPicture());
        MakeTarget();
    }
    ~PlainScene() {
        glUseProgram(oldProgram_);
        glBindVertexArray(oldVertexArray_);
        glBindFramebuffer(GL_FRAMEBUFFER, oldFramebuffer_);
    }

    void Draw(const std::vector<Matrix4x4>& matrices) const {
        // Clear colour, viewport, depth test and culling are not set in this class, so they are
        // those that the engine's frame left.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (const Matrix4x4& matrix : matrices) {
            glUniformMatrix4fv(toWorld_, 1, GL_FALSE, matrix.Data());
            glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
        }
        // Waits for the GPU, so that the time covers the drawing and not just the queuing of
        // commands.
        glFinish();
    }

    // Reads whichever framebuffer is bound, so call it after Draw while the scene is alive. A
    // picture takes 1280 * 720 * 4 = 3,686,400 bytes.
    static Bytes Pixels() {
        Bytes pixels(std::size_t{kWidth} * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    /// One that the engine does not use for this scene.
    static constexpr int kUnit = 15;

    void MakeProgram(const Material& material) {
        const ShaderPass& pass = material.GetShader()->Passes().front();
        const GLuint program = glCreateProgram();
        for (const GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
            // The version directive has to come first in a shader, so it is passed as a piece of
            // its own ahead of the engine's source.
            const char* pieces[] = {"#version 300 es\n",
                                    (stage == GL_VERTEX_SHADER ? pass.vertexSource : pass.fragmentSource).c_str()};
            const GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 2, pieces, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
        }
        glLinkProgram(program);
        // The glUniform calls below act on the program in use, so this has to precede them.
        glUseProgram(program);
        // The view and the lights are still in their blocks from the engine's frame.
        for (const GLuint block : {0, 1})
            glUniformBlockBinding(program, glGetUniformBlockIndex(program, Gpu::kBlockNames[block]), block);
        for (const char* name : {"_BaseColor", "_Color", "_BaseMap_ST"}) {
            const Vector4 value = material.GetVector(name);
            glUniform4f(glGetUniformLocation(program, name), value.x, value.y, value.z, value.w);
        }
        glUniform1f(glGetUniformLocation(program, "_Smoothness"), material.GetFloat("_Smoothness"));
        glUniform1i(glGetUniformLocation(program, "_BaseMap"), kUnit);
        glUniform1i(glGetUniformLocation(program, "uLightMask"), Lighting::kMainLight);
        toWorld_ = glGetUniformLocation(program, "uToWorld");
    }

    // The buffer's name is not kept: drawing reaches it through the vertex array, which is why
    // MakeMesh binds that first.
    template <class T>
    static void FillBuffer(GLenum target, const std::vector<T>& values) {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        glBindBuffer(target, buffer);
        glBufferData(target, std::ssize(values) * sizeof(T), values.data(), GL_STATIC_DRAW);
    }

    template <class T>
    static void FillAttribute(GLuint attribute, const std::vector<T>& values) {
        FillBuffer(GL_ARRAY_BUFFER, values);
        // Records the buffer that FillBuffer has just bound. The component count comes from the
        // size, so T must consist of floats alone: 12 bytes give 3.
        glVertexAttribPointer(attribute, sizeof(T) / sizeof(float), GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(attribute);
    }

    void MakeMesh(const MeshData& mesh) {
        GLuint vertexArray = 0;
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        FillAttribute(0, mesh.positions);
        FillAttribute(1, mesh.normals);
        FillAttribute(3, mesh.uvs[0]);
        FillBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.subMeshes[0]);
        indexCount_ = static_cast<GLsizei>(mesh.subMeshes[0].size());
    }

    static void MakeTexture(const Picture& picture) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glActiveTexture(GL_TEXTURE0 + kUnit);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.pixels.data());
        // Only level 0 is uploaded, while GL's default minifying filter expects mipmaps and would
        // leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }

    // Leaves the new framebuffer bound. It has the size of the engine's display, so that the two
    // pictures can be compared byte by byte.
    static void MakeTarget() {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        for (const auto& [attachment, storage] :
             {std::pair(GL_COLOR_ATTACHMENT0, GL_RGBA8), {GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8}}) {
            GLuint buffer = 0;
            glGenRenderbuffers(1, &buffer);
            glBindRenderbuffer(GL_RENDERBUFFER, buffer);
            glRenderbufferStorage(GL_RENDERBUFFER, storage, kWidth, kHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
        }
    }

    GLint oldProgram_ = 0;
    GLint oldVertexArray_ = 0;
    GLint oldFramebuffer_ = 0;
    GLint toWorld_ = -1;
    GLsizei indexCount_ = 0;
};

void DrawScene(benchmark::State& state) {
    const Cubes cubes;
    Graphics::ReadScreen();
    const std::int64_t before = Gpu::counters.drawCalls;
    for (auto _ : state) {
        Graphics::DrawFrame();
        Gpu::Finish();
    }
    state.SetItemsProcessed(Gpu::counters.drawCalls - before);
}
BENCHMARK(DrawScene)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void DrawSceneBaseline(benchmark::State& state) {
    const Cubes cubes;
    const Picture expected = Graphics::ReadScreen();
    // Declared after the cubes and so destroyed before them, which restores the engine's bindings
    // before the scene goes.
    const PlainScene scene(cubes);
    scene.Draw(cubes.matrices);
    // The times are comparable only if both ways draw the same image, so one differing byte ends
    // the benchmark.
    if (PlainScene::Pixels() != expected.pixels) return state.SkipWithError("The two pictures differ");
    for (auto _ : state) scene.Draw(cubes.matrices);
    state.SetItemsProcessed(state.iterations() * std::ssize(cubes.matrices));
}
BENCHMARK(DrawSceneBaseline)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
