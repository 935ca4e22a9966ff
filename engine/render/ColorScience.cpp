/*
 * Converts colours between sRGB, linear RGB and CIE Lab, imitates colour vision deficiencies and
 * measures how different two colours look. The spaces set the order of calls: sRGB goes through
 * ToLinear, then AsSeenWith if wanted, then LabOfLinear, and two such Lab results go to Ciede2000.
 * Each function works from its arguments and fixed constants alone.
 */
#include "engine/render/ColorScience.hpp"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>

namespace engine::ColorScience {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

double Pow7(double x) {
    double x2 = x * x;
    return x2 * x2 * x2 * x;
}

// The cube root is too steep near zero, so a straight line replaces it up to (6/29)³, about
// 0.0089. Both branches give 6/29 there, so the curve has no step.
double LabCurve(double t) {
    constexpr double kEdge = 6.0 / 29.0;
    return t > kEdge * kEdge * kEdge ? std::cbrt(t) : t / (3.0 * kEdge * kEdge) + 4.0 / 29.0;
}

// Rows as written in the paper; glm's matrices are built from columns.
glm::mat3 FromRows(glm::vec3 r0, glm::vec3 r1, glm::vec3 r2) {
    return glm::transpose(glm::mat3(r0, r1, r2));
}

}  // namespace

std::string_view NameOf(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return "?";
}

// Inputs outside 0 to 1 are clamped first. Dark values follow a straight line, the rest a power
// curve: 0.5 becomes about 0.214, which ToSrgb takes back to 0.5.
glm::vec3 ToLinear(glm::vec3 srgb) {
    glm::vec3 linear;
    for (int i = 0; i < 3; ++i) {
        float c = std::clamp(srgb[i], 0.0f, 1.0f);
        linear[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    return linear;
}

glm::vec3 ToSrgb(glm::vec3 linear) {
    glm::vec3 srgb;
    for (int i = 0; i < 3; ++i) {
        float c = std::clamp(linear[i], 0.0f, 1.0f);
        srgb[i] = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    }
    return srgb;
}

glm::vec3 LabOfLinear(glm::vec3 linear) {
    double r = linear.r;
    double g = linear.g;
    double b = linear.b;
    // To CIE XYZ, each divided by the D65 white's.
    double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    // The white's Y is 1, so this needs no division. White gives 1 for x, y and z, hence Lab (100,
    // 0, 0).
    double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    double fx = LabCurve(x);
    double fy = LabCurve(y);
    double fz = LabCurve(z);
    return {static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
            static_cast<float>(200.0 * (fy - fz))};
}

// Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula" (2005), equations 1 to 22.
float Ciede2000(glm::vec3 lab1, glm::vec3 lab2) {
    const double l1 = lab1.x, a1 = lab1.y, b1 = lab1.z;
    const double l2 = lab2.x, a2 = lab2.y, b2 = lab2.z;
    const double twentyFive7 = Pow7(25.0);

    const double chromaMean = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
    // Nears 0.5 for greyish pairs and 0 for vivid ones, so a* is stretched mostly where colours
    // are close to grey.
    const double g = 0.5 * (1.0 - std::sqrt(Pow7(chromaMean) / (Pow7(chromaMean) + twentyFive7)));
    const double a1p = (1.0 + g) * a1;
    const double a2p = (1.0 + g) * a2;
    const double c1p = std::hypot(a1p, b1);
    const double c2p = std::hypot(a2p, b2);
    // Hue angle in degrees from 0 up to 360: atan2's -90 becomes 270. A pure grey has no hue and
    // gets 0.
    auto hue = [](double b, double ap) {
        if (b == 0.0 && ap == 0.0) {
            return 0.0;
        }
        double h = std::atan2(b, ap) * 180.0 / kPi;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1p = hue(b1, a1p);
    const double h2p = hue(b2, a2p);

    const double deltaL = l2 - l1;
    const double deltaC = c2p - c1p;
    double deltaHue = 0.0;
    // With a grey on either side the hue difference means nothing and stays 0. Otherwise it takes
    // the short way round the circle: from 350 to 10 is -340, corrected to 20.
    if (c1p * c2p != 0.0) {
        deltaHue = h2p - h1p;
        if (deltaHue > 180.0) {
            deltaHue -= 360.0;
        } else if (deltaHue < -180.0) {
            deltaHue += 360.0;
        }
    }
    const double deltaH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(deltaHue / 2.0));

    const double lMean = (l1 + l2) / 2.0;
    const double cMean = (c1p + c2p) / 2.0;
    // If one colour is grey its hue is 0, so the sum is already the other's hue and must not be
    // halved.
    double hMean = h1p + h2p;
    if (c1p * c2p != 0.0) {
        if (std::abs(h1p - h2p) <= 180.0) {
            hMean /= 2.0;
        } else if (h1p + h2p < 360.0) {
            // Hues more than 180 apart average across the 0 mark: 300 and 20 give (320 + 360) / 2
            // = 340, where plain halving would give 160, on the far side.
            hMean = (hMean + 360.0) / 2.0;
        } else {
            hMean = (hMean - 360.0) / 2.0;
        }
    }
    const double t =
        1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
        0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    // Largest at a mean hue of 275, in the blues, and fading quickly to either side; through rt it
    // ties the chroma and hue differences together there.
    const double rotation = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double rc = 2.0 * std::sqrt(Pow7(cMean) / (Pow7(cMean) + twentyFive7));
    const double lOff = (lMean - 50.0) * (lMean - 50.0);
    // Equals 1 at a mean lightness of 50 and grows to about 1.75 at 0 or 100, so lightness
    // differences count less near black and white.
    const double sl = 1.0 + 0.015 * lOff / std::sqrt(20.0 + lOff);
    const double sc = 1.0 + 0.045 * cMean;
    const double sh = 1.0 + 0.015 * cMean * t;
    const double rt = -std::sin(Radians(2.0 * rotation)) * rc;

    const double dl = deltaL / sl;
    const double dc = deltaC / sc;
    const double dh = deltaH / sh;
    return static_cast<float>(std::sqrt(dl * dl + dc * dc + dh * dh + rt * dc * dh));
}

// Takes linear RGB, not sRGB. Each matrix row sums to 1 but for rounding, so greys and white stay
// as they are.
glm::vec3 AsSeenWith(Vision vision, glm::vec3 linear) {
    static const glm::mat3 kProtanopia =
        FromRows({0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                 {-0.003882f, -0.048116f, 1.051998f});
    static const glm::mat3 kDeuteranopia =
        FromRows({0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                 {-0.011820f, 0.042940f, 0.968881f});
    static const glm::mat3 kTritanopia =
        FromRows({1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                 {0.004733f, 0.691367f, 0.303900f});
    glm::vec3 seen = linear;
    switch (vision) {
        case Vision::Normal:
            break;
        case Vision::Protanopia:
            seen = kProtanopia * linear;
            break;
        case Vision::Deuteranopia:
            seen = kDeuteranopia * linear;
            break;
        case Vision::Tritanopia:
            seen = kTritanopia * linear;
            break;
    }
    // The matrices can leave the range: pure green under protanopia gives red 1.052583 and blue
    // -0.048116, which become 1 and 0.
    return glm::clamp(seen, glm::vec3(0.0f), glm::vec3(1.0f));
}

}  // namespace engine::ColorScience
