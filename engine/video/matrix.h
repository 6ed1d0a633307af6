#pragma once

#include "engine/core/fixed.h"
#include "engine/core/fixed_vector.h"
#include "platform/math_matrix.h"

namespace torvane {

// The 2D transform of everything drawn: single-precision floats for row
// vectors (p' = p x M), while every value entering or leaving is a Fixed.
// Every changing operation post-multiplies: the new transform acts after what
// the matrix already held.
class Matrix {
public:
    Matrix() { SetIdentity(); }

    Matrix& SetIdentity();
    Matrix& Multiply(const Matrix& other);
    Matrix& Translate(Fixed x, Fixed y);
    Matrix& Scale(Fixed x, Fixed y);
    Matrix& Rotate(Fixed angle);
    Matrix& SetTranslation(Fixed x, Fixed y);
    // A singular matrix gives the identity.
    Matrix Inverse() const;
    void TransformPoint(FixedVector& point) const;

    float At(int row, int column) const { return m_.m[row][column]; }
    const platform::math::Matrix4& Raw() const { return m_; }

    // raw / 65536 rounded to single precision, and back truncated toward zero.
    static float ToFloat(Fixed value);
    static Fixed FromFloat(float value);

private:
    platform::math::Matrix4 m_;
};

}  // namespace torvane
