/*
 * Builds one framebuffer with its attachments, either a colour texture plus a depth buffer or an
 * array of depth layers, and frees them again. The constructor leaves the window's framebuffer
 * bound, so Bind must come before drawing into the target. For a shadow map, Bind also swaps which
 * layer is attached, so one framebuffer serves all the layers in turn.
 */
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sr {

namespace {

// Works on the texture now bound to `target`. The minifying filter must be set because GL's
// default expects mipmaps, and a texture with only level 0 would then be incomplete.
void ClampAndFilter(GLenum target) {
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

// At least one layer is kept, so 0 becomes 1 and the clamp in Bind has a valid range.
RenderTarget::RenderTarget(Kind kind, glm::ivec2 size, int layers)
    : kind_(kind), size_(size), layers_(kind == Kind::ShadowDepth ? std::max(layers, 1) : 1) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &texture_);
    if (kind == Kind::ColorDepth) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        ClampAndFilter(GL_TEXTURE_2D);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
        // Linear filtering of a compared depth texture blends the results of
        // 2 x 2 comparisons in one read: the filter's taps build on that.
        ClampAndFilter(GL_TEXTURE_2D_ARRAY);
        // A read returns the comparison's result, not the depth: a reference of 0.4 against a
        // stored 0.5 gives 1, and 0.6 gives 0.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // 16 bits are plenty: a layer's depth spans a few hundred metres, so
        // a step is millimetres against a bias of a texel (centimetres), and
        // the map takes half the memory and half the reads' bandwidth.
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT16, size.x, size.y, layers_, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, texture_, 0, 0);
        // There is no colour attachment, so drawing and reading colour are turned off. This is
        // kept with the framebuffer and needs setting only once.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The destructor does not run when a constructor throws, so the GL objects are deleted here
    // first. An unused `depth_` is 0, which GL ignores.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        glDeleteRenderbuffers(1, &depth_);
        std::string message = "cannot make a ";
        message += std::to_string(size.x);
        message += "x";
        message += std::to_string(size.y);
        message += " framebuffer (status ";
        message += std::to_string(status);
        message += ")";
        throw std::runtime_error(message);
    }
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// The viewport is not part of the framebuffer, so whoever binds another target next must set it
// again. A layer out of range is clamped: 5 of 3 layers draws into layer 2.
void RenderTarget::Bind(int layer) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (kind_ == Kind::ShadowDepth)
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, texture_, 0, std::clamp(layer, 0, layers_ - 1));
    glViewport(0, 0, size_.x, size_.y);
}

}  // namespace sr
