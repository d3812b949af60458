/*
 * Builds a colour and a depth renderbuffer, attaches both to one framebuffer object and leaves it
 * bound, so drawing can start after Create without a call to Bind.
 */
#include "engine/render/gl_framebuffer.h"

namespace engine {

GlFramebuffer::~GlFramebuffer() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

bool GlFramebuffer::Create(int width, int height) {
    // One target per object: once fbo_ is set, even by an attempt that failed the completeness
    // check, a further call returns false.
    if (fbo_ || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlFramebuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

}  // namespace engine
