#pragma once

#include "peripherals/kinemar/logica/Matriz4.h"

/// The arm's arithmetic: the three Denavit-Hartenberg joint matrices, their
/// product, and the joint angles that put the tool at a point. Angles are in
/// degrees; lengths are in the measure of the Cartesian coordinates.
class CinematicaKinemar
{
public:
    /// The link lengths.
    struct Longitudes {
        float d1 = 680;  ///< height of joint 2's axis above the base
        float a1 = 300;  ///< horizontal offset of joint 2 from the base axis
        float a2 = 890;  ///< joint 2 to joint 3
        float a3 = 1020; ///< joint 3 to the tool point

        bool operator==(const Longitudes&) const = default;
    };

    /// The joint matrices and their product for one set of angles.
    struct Matrices {
        Matriz4 A1, A2, A3;
        Matriz4 T; ///< A1·A2·A3; column 4, rows 1 to 3, is the tool's X, Y, Z
    };

    /// The joint angles for a point. `alcanzable` is false when the point is
    /// out of the arm's reach; only `q1` is worked out then.
    struct Inversa {
        bool alcanzable = false;
        double q1 = 0;
        double q2 = 0;
        double q3 = 0;
    };

    /// The value of pi the conversions between degrees and radians use.
    static constexpr double pi = 3.1415927;

    /// Degrees to radians, worked in double precision and kept in single.
    static float radianes(float grados);

    /// The joint matrices of angles q1, q2, q3.
    static Matriz4 matrizA1(float q1, const Longitudes& l);
    static Matriz4 matrizA2(float q2, const Longitudes& l);
    static Matriz4 matrizA3(float q3, const Longitudes& l);

    /// R := P·Q. R is cleared first and accumulates in single precision.
    static void multiplicaMatrices(const Matriz4& P, const Matriz4& Q, Matriz4& R);

    /// A1, A2, A3 and T = (A1·A2)·A3 for the given angles.
    static Matrices calcula(float q1, float q2, float q3, const Longitudes& l);

    /// Inverse kinematics of the point (x, y, z), in double precision.
    /// Joint 1 faces the point; joint 3 takes the solution between -90 and
    /// 90 degrees; joint 2 comes out between -180 and 180 degrees. Every
    /// quadrant is solved through atan2, so points straight behind the base
    /// (x = 0, y < 0) and elbows bent past the upright forearm are found.
    static Inversa inversa(double x, double y, double z, const Longitudes& l);
};
