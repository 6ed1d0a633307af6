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
inline Matrix4* MatrixMultiply(Matrix4* out, const Matrix4& a, const Matrix4& b);
// Null (and out untouched) when the matrix is singular.
Matrix4* MatrixInverse(Matrix4* out, float* determinant, const Matrix4& m);
Matrix4* MatrixTranslation(Matrix4* out, float x, float y, float z);
Matrix4* MatrixScaling(Matrix4* out, float x, float y, float z);
Matrix4* MatrixRotationZ(Matrix4* out, float angle);
Matrix4* MatrixLookAtLH(Matrix4* out, const Vector3& eye, const Vector3& at, const Vector3& up);
inline Vector4* Vec4Transform(Vector4* out, const Vector4& v, const Matrix4& m);

// The two that run for every quad and vertex are inline, so that a caller
// drops what it does not use.
inline Matrix4* MatrixMultiply(Matrix4* out, const Matrix4& a, const Matrix4& b) {
    // out may alias a or b.
    Matrix4 result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[r][c] =
                a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
    *out = result;
    return out;
}

inline Vector4* Vec4Transform(Vector4* out, const Vector4& v, const Matrix4& m) {
    Vector4 r;
    r.x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0];
    r.y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1];
    r.z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2];
    r.w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3];
    *out = r;
    return out;
}

}  // namespace platform::math
