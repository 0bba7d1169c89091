/*
 * Uploads the generated noise once and offers it through two sets of sampling settings: the
 * texture's own, with mipmaps, and a separate sampler object without them.
 */
#include "app/render/noise_texture.hpp"

#include "app/render/noise_image.hpp"

namespace fm::app {

NoiseTexture::NoiseTexture() {
    const NoiseImage image = make_noise_image(256);
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.size, image.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // Needs level 0 in place, as the smaller levels are computed from it.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenSamplers(1, &plain_sampler_);
    glSamplerParameteri(plain_sampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(plain_sampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(plain_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(plain_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

NoiseTexture::~NoiseTexture() {
    if (plain_sampler_) glDeleteSamplers(1, &plain_sampler_);
    if (id_) glDeleteTextures(1, &id_);
}

void NoiseTexture::bind(GLuint unit, bool mipmapped) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id_);
    // A bound sampler object overrides the texture's own settings; 0 brings them back. The binding
    // belongs to the unit and outlasts this call, so draw_sky binds again with mipmaps when done.
    glBindSampler(unit, mipmapped ? 0 : plain_sampler_);
}

}  // namespace fm::app
