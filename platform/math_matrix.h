#pragma once

namespace platform::math {

// Single-precision 4x4 matrix for row vectors (p' = p x M): the translation
// sits in row 4, and in A x B the transform A acts first.
struct Matrix4 {
    float m[4][4];
};

struct Vector3 {
    float x, y, z;
};

struct Vector4 {
    float x, y, z, w;
};

// Each product and sum rounds to single precision in turn, so results match
// the order written here on every machine.
Matrix4* MatrixIdentity(Matrix4* out);
Matrix4* MatrixMultiply(Matrix4* out, const Matrix4& a, const Matrix4& b);
// Null (and out untouched) when the matrix is singular.
Matrix4* MatrixInverse(Matrix4* out, float* determinant, const Matrix4& m);
Matrix4* MatrixTranslation(Matrix4* out, float x, float y, float z);
Matrix4* MatrixScaling(Matrix4* out, float x, float y, float z);
Matrix4* MatrixRotationZ(Matrix4* out, float angle);
Matrix4* MatrixLookAtLH(Matrix4* out, const Vector3& eye, const Vector3& at, const Vector3& up);
Vector4* Vec4Transform(Vector4* out, const Vector4& v, const Matrix4& m);

}  // namespace platform::math
