// The matrix that carries a model's normals into the world: the inverse
// transpose keeps them perpendicular to the surface under non-uniform scales.
mat3 normalMatrixOf(mat4 modelMatrix) {
    return transpose(inverse(mat3(modelMatrix)));
}
