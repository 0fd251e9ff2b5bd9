// The vertex and face matrices of the rotation views.
//
// The vertex matrix holds one hull vertex per column in homogeneous
// coordinates (rows x, y, z and 1); the face matrix holds one face per column
// (row 0 the number of vertices, rows 1..3 the vertex columns of its
// corners). Both are read as matrix[row][col]; the columns grow to hold any
// hull.
#pragma once

#include <cstddef>
#include <vector>

struct Matrix4 {
    static constexpr std::size_t INITIAL_COLUMNS = 50;

    std::vector<double> row[4] = {std::vector<double>(INITIAL_COLUMNS), std::vector<double>(INITIAL_COLUMNS),
                                  std::vector<double>(INITIAL_COLUMNS), std::vector<double>(INITIAL_COLUMNS)};

    std::vector<double>& operator[](int i) { return row[i]; }
    const std::vector<double>& operator[](int i) const { return row[i]; }

    std::size_t columns() const { return row[0].size(); }
    // Makes room for at least n columns; existing columns keep their values.
    void reserve_columns(std::size_t n) {
        if (n > columns())
            for (auto& r : row) r.resize(n);
    }
};

// The rotation views' state: both matrices and their last used column
// indices.
struct ViewMatrices {
    Matrix4 vertex;
    Matrix4 face;
    int last_vertex = 0;
    int last_face = 0;
};

extern ViewMatrices matrices;

// The matrices as at program start: 50 zero columns each, indices 0.
void reset_view_matrices();
