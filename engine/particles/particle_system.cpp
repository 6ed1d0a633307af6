#include "engine/particles/particle_system.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/particles/sprite_strip.h"
#include "engine/video/matrix.h"
#include "engine/video/video_device.h"

namespace torvane {

namespace {

// Below this much remaining lifetime (0.0001 s) an emitter has run out.
constexpr int64_t RunOutRaw = 6;
// 2 pi, the turn at which a particle's angle wraps.
constexpr int64_t FullTurnRaw = 411774;

// A value from 0 to s: ((rand << 16) * s) / 0x7FFF0000. Both factors of 2^16
// cancel exactly, and the product is taken in 128 bits, so a spread of any
// size or sign gives the same quotient without overflowing.
Fixed DrawUpTo(Fixed s) {
    __int128 product = static_cast<__int128>(Random()) * s.raw;
    return Fixed::FromRaw(static_cast<int64_t>(product / RandomMax));
}

// From base - spread to base + spread.
Fixed DrawAround(Fixed base, Fixed spread) {
    return base + Fixed::Multiply(DrawUpTo(spread), Fixed(2)) - spread;
}

// From base - spread / 2 to base + spread / 2. The half is (s * 65536) / 131072
// truncated toward zero, which is s / 2 without the overflowing product.
Fixed DrawLifetime(Fixed base, Fixed spread) {
    return base - Fixed::FromRaw(spread.raw / 2) + DrawUpTo(spread);
}

// A start frame from -spread to +spread: 2t - spread, with
// t = ((rand * spread) << 32) / 0x7FFF0000. That is rand * spread * 65536 / 32767
// exactly; taken in 64 bits it cannot overflow for any 32-bit spread.
Fixed DrawStartFrame(int32_t spread) {
    int64_t t = static_cast<int64_t>(Random()) * spread * 65536 / RandomMax;
    return Fixed::FromRaw(2 * t) - Fixed(static_cast<int64_t>(spread));
}

// The change per second that takes a value from start to end over lifetime.
Fixed Rate(Fixed start, Fixed end, Fixed lifetime) {
    if (lifetime.raw <= 0) return Fixed();
    return Fixed::Divide(end - start, lifetime);
}

Fixed Trig(double value) {
    return Fixed::FromRaw(static_cast<int64_t>(value * 65536.0));
}

}  // namespace

ParticleSystem::ParticleSystem(const SharedBuffer& description, const FixedVector& position,
                               SpriteStrip* strip)
    : strip_(strip), position_(position) {
    Load(description);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Load(const SharedBuffer& bytes) {
    switch (ReadParticleDescription(bytes, description_)) {
        case AnimationUpdate::None:
            break;
        case AnimationUpdate::FromDescription: {
            ParticleAnimation a = description_.animation;
            SetAnimation(a.frameCount, a.speedBase, a.frameSpread, a.speedSpread);
            break;
        }
        case AnimationUpdate::StripFrames:
            SetAnimation(strip_ ? strip_->GetFrameCount() : description_.animation.frameCount, Fixed(), 0,
                         Fixed());
            break;
    }
}

void ParticleSystem::SetAnimation(uint32_t frameCount, Fixed frameSpeedBase, int32_t frameSpread,
                                  Fixed frameSpeedSpread) {
    if (strip_) strip_->SetFrameCount(frameCount);
    description_.animation = {frameCount, frameSpread, frameSpeedBase, frameSpeedSpread};
}

uint32_t ParticleSystem::GetParticleCount() const {
    return particles_.Count();
}

void ParticleSystem::Update(Fixed dt) {
    for (auto it = particles_.Begin(); it != particles_.End();) {
        if ((*it)->lifetime.raw <= 0) {
            it = particles_.Erase(it);
        } else {
            ++it;
        }
    }
    Emit(dt);
    for (auto it = particles_.Begin(); it != particles_.End(); ++it) Advance(**it, dt);
}

void ParticleSystem::Emit(Fixed dt) {
    ParticleDescription& d = description_;
    if (!d.endless) {
        if (d.lifetime.raw < RunOutRaw) return;
        d.lifetime -= dt;
    }
    accumulator_ += Fixed::Multiply(Fixed(d.emission), dt);
    double owed = std::floor(static_cast<double>(accumulator_.raw) / 65536.0);
    if (owed < 1) return;
    // At most 2^47 particles can be owed, so the count converts exactly.
    int64_t count = static_cast<int64_t>(owed);
    accumulator_ -= Fixed(count);
    int64_t room = static_cast<int64_t>(MaxParticles) - particles_.Count();
    for (int64_t i = 0; i < count && i < room; ++i) {
        SharedPtr<Particle> particle(new Particle());
        Initialise(*particle);
        particles_.InsertBefore(particles_.End(), particle);
    }
}

void ParticleSystem::Initialise(Particle& p) {
    const ParticleDescription& d = description_;
    p.lifetime = DrawLifetime(d.particleLifetimeBase, d.particleLifetimeSpread);
    p.frameSpeed = DrawAround(d.animation.speedBase, d.animation.speedSpread);
    p.frame = DrawStartFrame(d.animation.frameSpread);

    Fixed alphaStart = DrawAround(d.alpha.startBase, d.alpha.startSpread);
    if (alphaStart.raw <= 0) alphaStart = Fixed();
    Fixed alphaEnd = DrawAround(d.alpha.endBase, d.alpha.endSpread);
    if (alphaEnd >= Fixed(1)) alphaEnd = Fixed(1);
    p.alpha = alphaStart;
    p.alphaRate = Rate(alphaStart, alphaEnd, p.lifetime);

    Fixed spinStart = DrawAround(d.spin.startBase, d.spin.startSpread);
    Fixed spinEnd = DrawAround(d.spin.endBase, d.spin.endSpread);
    p.angle = spinStart;
    p.spinRate = Rate(spinStart, spinEnd, p.lifetime);

    Fixed sizeStart = DrawAround(d.size.startBase, d.size.startSpread);
    if (sizeStart.raw <= 0) sizeStart = Fixed();
    Fixed sizeEnd = DrawAround(d.size.endBase, d.size.endSpread);
    p.size = sizeStart;
    p.sizeRate = Rate(sizeStart, sizeEnd, p.lifetime);

    p.x = position_.x + DrawUpTo(d.areaSpreadX);
    p.y = position_.y + DrawUpTo(d.areaSpreadY);

    Fixed speed = DrawAround(d.speedBase, d.speedSpread);
    Fixed direction = DrawAround(d.directionBase, d.directionSpread);
    float radians = static_cast<float>(static_cast<double>(direction.raw) / 65536.0);
    p.velocityX = Fixed::Multiply(Trig(std::cos(static_cast<double>(radians))), speed);
    p.velocityY = Fixed::Multiply(Trig(std::sin(static_cast<double>(radians))), speed);
}

void ParticleSystem::Advance(Particle& p, Fixed dt) {
    const ParticleDescription& d = description_;
    p.lifetime -= dt;
    p.alpha += Fixed::Multiply(p.alphaRate, dt);
    p.angle += Fixed::Multiply(p.spinRate, dt);
    if (p.angle.raw >= FullTurnRaw) p.angle -= Fixed::FromRaw(FullTurnRaw);
    p.size += Fixed::Multiply(p.sizeRate, dt);
    p.velocityX += Fixed::Multiply(d.gravityX, dt);
    p.velocityY += Fixed::Multiply(d.gravityY, dt);

    // Both accelerations are proportional to the speed: radial along the
    // motion, tangential across it.
    Fixed radial = DrawAround(d.radialBase, d.radialSpread);
    Fixed tangential = DrawAround(d.tangentialBase, d.tangentialSpread);
    double vx = static_cast<double>(p.velocityX.raw) / 65536.0;
    double vy = static_cast<double>(p.velocityY.raw) / 65536.0;
    if (std::sqrt(vx * vx + vy * vy) > 0) {
        FixedVector v(p.velocityX, p.velocityY);
        FixedVector result = v + FixedVector::Scale(FixedVector::Scale(v, radial), dt);
        if (tangential.raw != 0) {
            FixedVector across(v.y, -v.x);
            result += FixedVector::Scale(FixedVector::Scale(across, tangential), dt);
        }
        p.velocityX = result.x;
        p.velocityY = result.y;
    }

    p.frame += Fixed::Multiply(p.frameSpeed, dt);
    if (std::floor(static_cast<double>(p.frame.raw) / 65536.0) >=
        static_cast<double>(d.animation.frameCount)) {
        p.frame -= Fixed(static_cast<int64_t>(d.animation.frameCount));
    }
    p.x += Fixed::Multiply(p.velocityX, dt);
    p.y += Fixed::Multiply(p.velocityY, dt);
}

void ParticleSystem::Render() {
    VideoDevice* device = VideoDevice::Instance();
    if (!strip_ || !device) return;
    Fixed originX = strip_->GetOriginX();
    Fixed originY = strip_->GetOriginY();
    for (auto it = particles_.Begin(); it != particles_.End(); ++it) {
        const Particle& p = **it;
        if (p.lifetime.raw < 0) continue;
        // The frame turns about its centre and is then scaled about its
        // top-left corner.
        Matrix local;
        local.Translate(-originX, -originY).Rotate(p.angle).Translate(originX, originY).Scale(p.size, p.size);
        device->SetLocalTransform(local);
        uint32_t frame = static_cast<uint32_t>(p.frame.raw >> 16);
        if (frame < strip_->GetFrameCount()) strip_->SetCurrentFrame(frame);
        strip_->DrawFrame(FixedVector(p.x - originX, p.y - originY), p.alpha);
        device->SetLocalTransform(Matrix());
    }
}

}  // namespace torvane
