// The OpenGL 3.3 core entry points the viewer calls, looked up through SDL once a context is
// current, so no loader source or link against libGL is needed.
#pragma once

// Declares one function pointer for each OpenGL call in a single macro list, which `LoadFunctions`
// expands a second time to fill the pointers. An entry added to the list is therefore both
// declared and looked up, and the two cannot drift apart. The pointers start null, so a context
// must be current and `LoadFunctions` must have succeeded before drawing code calls through them.
// This macro has to stand before the SDL header: it makes the GL extension header declare the
// function prototypes, from which the pointer types below are taken.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <string>

// Each entry: the name the viewer calls it by (`gl::Clear`) and the driver's name (`glClear`).
#define HC_GL_FUNCTIONS(X)                                \
  X(Clear, glClear)                                       \
  X(ClearColor, glClearColor)                             \
  X(ClearDepth, glClearDepth)                             \
  X(Viewport, glViewport)                                 \
  X(Scissor, glScissor)                                   \
  X(Enable, glEnable)                                     \
  X(Disable, glDisable)                                   \
  X(BlendFunc, glBlendFunc)                               \
  X(BlendFuncSeparate, glBlendFuncSeparate)               \
  X(DepthMask, glDepthMask)                               \
  X(DepthFunc, glDepthFunc)                               \
  X(CullFace, glCullFace)                                 \
  X(FrontFace, glFrontFace)                               \
  X(GetError, glGetError)                                 \
  X(GetString, glGetString)                               \
  X(GetIntegerv, glGetIntegerv)                           \
  X(PixelStorei, glPixelStorei)                           \
  X(ReadPixels, glReadPixels)                             \
  X(Finish, glFinish)                                     \
  X(GenTextures, glGenTextures)                           \
  X(DeleteTextures, glDeleteTextures)                     \
  X(BindTexture, glBindTexture)                           \
  X(TexImage2D, glTexImage2D)                             \
  X(TexSubImage2D, glTexSubImage2D)                       \
  X(TexParameteri, glTexParameteri)                       \
  X(ActiveTexture, glActiveTexture)                       \
  X(GenBuffers, glGenBuffers)                             \
  X(DeleteBuffers, glDeleteBuffers)                       \
  X(BindBuffer, glBindBuffer)                             \
  X(BufferData, glBufferData)                             \
  X(GenVertexArrays, glGenVertexArrays)                   \
  X(DeleteVertexArrays, glDeleteVertexArrays)             \
  X(BindVertexArray, glBindVertexArray)                   \
  X(EnableVertexAttribArray, glEnableVertexAttribArray)   \
  X(DisableVertexAttribArray, glDisableVertexAttribArray) \
  X(VertexAttribPointer, glVertexAttribPointer)           \
  X(VertexAttrib3f, glVertexAttrib3f)                     \
  X(VertexAttrib4f, glVertexAttrib4f)                     \
  X(VertexAttrib2f, glVertexAttrib2f)                     \
  X(DrawArrays, glDrawArrays)                             \
  X(DrawElements, glDrawElements)                         \
  X(CreateShader, glCreateShader)                         \
  X(ShaderSource, glShaderSource)                         \
  X(CompileShader, glCompileShader)                       \
  X(GetShaderiv, glGetShaderiv)                           \
  X(GetShaderInfoLog, glGetShaderInfoLog)                 \
  X(DeleteShader, glDeleteShader)                         \
  X(CreateProgram, glCreateProgram)                       \
  X(AttachShader, glAttachShader)                         \
  X(BindAttribLocation, glBindAttribLocation)             \
  X(LinkProgram, glLinkProgram)                           \
  X(GetProgramiv, glGetProgramiv)                         \
  X(GetProgramInfoLog, glGetProgramInfoLog)               \
  X(DeleteProgram, glDeleteProgram)                       \
  X(UseProgram, glUseProgram)                             \
  X(GetUniformLocation, glGetUniformLocation)             \
  X(Uniform1i, glUniform1i)                               \
  X(Uniform1f, glUniform1f)                               \
  X(Uniform3f, glUniform3f)                               \
  X(Uniform4f, glUniform4f)                               \
  X(UniformMatrix4fv, glUniformMatrix4fv)                 \
  X(GenFramebuffers, glGenFramebuffers)                   \
  X(DeleteFramebuffers, glDeleteFramebuffers)             \
  X(BindFramebuffer, glBindFramebuffer)                   \
  X(FramebufferTexture2D, glFramebufferTexture2D)         \
  X(CheckFramebufferStatus, glCheckFramebufferStatus)     \
  X(GenRenderbuffers, glGenRenderbuffers)                 \
  X(DeleteRenderbuffers, glDeleteRenderbuffers)           \
  X(BindRenderbuffer, glBindRenderbuffer)                 \
  X(RenderbufferStorage, glRenderbufferStorage)           \
  X(FramebufferRenderbuffer, glFramebufferRenderbuffer)   \
  X(BlitFramebuffer, glBlitFramebuffer)

namespace engine::gl {

// `decltype` takes the exact type, calling convention included, from the driver header's prototype
// without calling or linking to the function, so no signature is written by hand. A name that the
// header does not declare fails to compile here. `inline` gives the program one shared variable
// per entry although many sources may include this header; without it, each of them would define
// its own and the link would fail.
#define HC_GL_DECLARE(name, glName) inline decltype(&::glName) name = nullptr;
// Expands to one null pointer per entry, such as `gl::Clear` with the type of `::glClear`.
// Dropping the prefix and using a namespace keeps these variables apart from the prototypes of the
// same functions. A null pointer also serves as a sign that loading has not happened: the
// renderer's destructor tests one before it frees anything.
HC_GL_FUNCTIONS(HC_GL_DECLARE)
#undef HC_GL_DECLARE

/// Looks every entry point up through the current SDL context; false with the first missing name
/// in `missing` (the context cannot serve the renderer then).
bool LoadFunctions(std::string& missing);

}  // namespace engine::gl
