// Geometry of indexed triangle lists, shared by the X-file merge and the mesh
// object: point representatives, face adjacency and smooth normals. Faces are
// three indices each; "no face" and "no vertex" are 0xFFFFFFFF.
#pragma once

#include <d3dx8math.h>

#include <vector>

const DWORD kNoFace = 0xFFFFFFFF;

// For each vertex, the lowest-numbered vertex at exactly the same position.
std::vector<DWORD> PointRepsByPosition(const std::vector<D3DXVECTOR3>& positions);

// For each vertex, the lowest-numbered vertex it is joined to: two vertices at
// the same position in faces that the adjacency names as neighbours are one
// point. Without adjacency every vertex is its own point.
std::vector<DWORD> PointRepsFromAdjacency(const std::vector<D3DXVECTOR3>& positions,
                                          const std::vector<DWORD>& indices, const DWORD* adjacency);

// Three neighbours a face, one per edge (corner i to corner i + 1): the face
// holding the same edge between the same points in the other direction.
std::vector<DWORD> AdjacencyFromPointReps(const std::vector<DWORD>& indices, const std::vector<DWORD>& reps);

// Each vertex's normal: the normals of the faces around its point, weighted by
// the face's angle at that corner, summed and normalised (zero for a point
// with no area around it). Front faces are clockwise, as Direct3D's.
std::vector<D3DXVECTOR3> SmoothNormals(const std::vector<D3DXVECTOR3>& positions,
                                       const std::vector<DWORD>& indices, const std::vector<DWORD>& reps);
