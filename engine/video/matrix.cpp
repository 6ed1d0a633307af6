/*
 * Builds 2D transforms by chaining: each step makes a 4x4 matrix and multiplies it onto the right
 * of m_, so calls take effect in the order written. Fixed values become floats on the way in and
 * TransformPoint turns them back.
 */
#include "engine/video/matrix.h"

#include <cmath>

namespace torvane {

namespace math = platform::math;

float Matrix::ToFloat(Fixed value) {
    return static_cast<float>(static_cast<double>(value.raw) / 65536.0);
}

Fixed Matrix::FromFloat(float value) {
    double scaled = static_cast<double>(value) * 65536.0;
    // Out of range (a transform gone wild in data) saturates instead of being
    // undefined.
    if (std::isnan(scaled)) return Fixed::FromRaw(0);
    // As a double this literal rounds up to 2^63, so >= catches the first value too large for the
    // cast below.
    if (scaled >= 9223372036854775807.0) return Fixed::FromRaw(INT64_MAX);
    if (scaled <= -9223372036854775808.0) return Fixed::FromRaw(INT64_MIN);
    return Fixed::FromRaw(static_cast<int64_t>(scaled));
}

Matrix& Matrix::SetIdentity() {
    math::MatrixIdentity(&m_);
    return *this;
}

Matrix& Matrix::Multiply(const Matrix& other) {
    // m_ is both the output and the left operand here and below, so MatrixMultiply must allow
    // that.
    math::MatrixMultiply(&m_, m_, other.m_);
    return *this;
}

Matrix& Matrix::Translate(Fixed x, Fixed y) {
    math::Matrix4 t;
    math::MatrixTranslation(&t, ToFloat(x), ToFloat(y), 0.0f);
    math::MatrixMultiply(&m_, m_, t);
    return *this;
}

Matrix& Matrix::Scale(Fixed x, Fixed y) {
    math::Matrix4 s;
    math::MatrixScaling(&s, ToFloat(x), ToFloat(y), 1.0f);
    math::MatrixMultiply(&m_, m_, s);
    return *this;
}

Matrix& Matrix::Rotate(Fixed angle) {
    math::Matrix4 r;
    math::MatrixRotationZ(&r, ToFloat(angle));
    math::MatrixMultiply(&m_, m_, r);
    return *this;
}

Matrix& Matrix::SetTranslation(Fixed x, Fixed y) {
    SetIdentity();
    return Translate(x, y);
}

Matrix Matrix::Inverse() const {
    Matrix inverse;
    math::MatrixInverse(&inverse.m_, nullptr, m_);
    return inverse;
}

void Matrix::TransformPoint(FixedVector& point) const {
    math::Vector4 out;
    // The fourth component of 1 lets the matrix's translation move the point.
    math::Vec4Transform(&out, {ToFloat(point.x), ToFloat(point.y), 0.0f, 1.0f}, m_);
    point.x = FromFloat(out.x);
    point.y = FromFloat(out.y);
}

}  // namespace torvane
