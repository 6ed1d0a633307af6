/*
 * Builds and inverts 4x4 matrices, returning out so that a call can serve as an argument of
 * another. The translation, scaling and rotation builders start from the identity and overwrite
 * the elements that differ. The look-at matrix is put together from three perpendicular axes made
 * with the small vector helpers.
 */
#include "platform/math_matrix.h"

#include <cmath>

namespace platform::math {

Matrix4* MatrixIdentity(Matrix4* out) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out->m[r][c] = r == c ? 1.0f : 0.0f;
    return out;
}

Matrix4* MatrixInverse(Matrix4* out, float* determinant, const Matrix4& m) {
    // Cofactor expansion with the 2x2 minors of the top and bottom row pairs.
    const float(*a)[4] = m.m;
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. In det each s meets the
    // c that uses the other two columns, so their indices add up to 5.
    float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Stored before the singular test, so the caller learns the determinant even when null is
    // returned.
    if (determinant) *determinant = det;
    // The comparison is exact, so a tiny nonzero determinant still goes on to the division.
    // Products that overflow to infinity or end as NaN count as having no inverse.
    if (det == 0.0f || !std::isfinite(det)) return nullptr;
    float inv = 1.0f / det;
    // Collected in a local, because out may be the very matrix that a still reads. For a diagonal
    // of 2, 4, 5, 1: s0 is 8, c5 is 5, det is 40, and the first element becomes 4 * 5 / 40 = 0.5.
    Matrix4 r;
    r.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv;
    r.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv;
    r.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv;
    r.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv;
    r.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv;
    r.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv;
    r.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv;
    r.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv;
    r.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv;
    r.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv;
    r.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv;
    r.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv;
    r.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv;
    r.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv;
    r.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv;
    r.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv;
    *out = r;
    return out;
}

Matrix4* MatrixTranslation(Matrix4* out, float x, float y, float z) {
    MatrixIdentity(out);
    // The point (1, 2, 3, 1) moved by (10, 0, 0) becomes (11, 2, 3, 1), as w = 1 picks up this
    // row.
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    return out;
}

Matrix4* MatrixScaling(Matrix4* out, float x, float y, float z) {
    MatrixIdentity(out);
    out->m[0][0] = x;
    out->m[1][1] = y;
    out->m[2][2] = z;
    return out;
}

// The angle is in radians. A quarter turn takes (1, 0) to about (0, 1), since the first row is
// (cos, sin).
Matrix4* MatrixRotationZ(Matrix4* out, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    MatrixIdentity(out);
    out->m[0][0] = c;
    out->m[0][1] = s;
    out->m[1][0] = -s;
    out->m[1][1] = c;
    return out;
}

static Vector3 Subtract(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
static float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
static Vector3 Normalize(const Vector3& v) {
    float length = std::sqrt(Dot(v, v));
    // A zero vector comes back as it is, which avoids dividing by zero.
    if (length == 0.0f) return v;
    return {v.x / length, v.y / length, v.z / length};
}

Matrix4* MatrixLookAtLH(Matrix4* out, const Vector3& eye, const Vector3& at, const Vector3& up) {
    // The axes fill the columns, and the last row brings eye to the origin: from (0, 0, -5)
    // towards the origin with up (0, 1, 0), it is (0, 0, 5, 1). If up is parallel to the view
    // direction, or at equals eye, x and y become zero vectors and the matrix is singular.
    Vector3 z = Normalize(Subtract(at, eye));
    Vector3 x = Normalize(Cross(up, z));
    Vector3 y = Cross(z, x);
    *out = {{{x.x, y.x, z.x, 0.0f},
             {x.y, y.y, z.y, 0.0f},
             {x.z, y.z, z.z, 0.0f},
             {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1.0f}}};
    return out;
}

}  // namespace platform::math
