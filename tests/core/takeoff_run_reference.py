#!/usr/bin/env python3
"""The take-off run of takeoff_run_test.cpp, flown again outside the program.

An independent re-implementation of the engines, the flight model and the stall gate for that
one run (three engines at 100 % N1, 200 t, flaps 3 and slats 1, the nose raised 2 degrees a
frame from VR 153 kt to 10 degrees), written from the model's formulas with every operation
rounded to single precision, and sin, cos, atan and sqrt taken in double and rounded once.
Not run by the tests: it is how their checkpoints were obtained. Prints one line per frame.
"""
import math
import struct


def f(x):
    """Nearest single-precision value (double rounding is exact for + - * / sqrt)."""
    return struct.unpack('f', struct.pack('f', x))[0]


def add(a, b): return f(a + b)
def sub(a, b): return f(a - b)
def div(a, b): return f(a / b)


def mul(*xs):
    r = xs[0]
    for x in xs[1:]:
        r = f(r * x)
    return r


def sinF(x): return f(math.sin(x))
def cosF(x): return f(math.cos(x))
def atanF(x): return f(math.atan(x))
def sqrtF(x): return f(math.sqrt(x))
def sgn(x): return (x > 0) - (x < 0)
def nearest(x): return int(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)


D2R = f(0.0174533)
G = f(9.81)
KNOTS = f(1.9417)
RATED = f(234000.0)
WING = 320.0
EPS = f(0.0001)

alt_m = alt_ft = vs = 0.0
vn, ve = EPS, 0.0
hs2 = asq = 0.0
ias = 0
mach = 0.0
heading = 241.0
gamma_deg = alpha = gs = 0.0
thrust = 1.0  # the start value: frame 1 burns for 1 N
lift = cl = mach_drag = friction = 0.0
mass, fuel = 200000.0, 40000.0
n1, engines, reverse = 100, 3, 1.0
gear, config_drag, airbrake, high_alpha = 12, 42, 0, 113
lift_base, lift_curvature, stall = 50, 76, 15
pitch = bank = steering = 0.0

for frame in range(1, 301):
    if ias >= 153 and pitch < 10.0:
        pitch = add(pitch, 2.0)

    # Engines and fuel: the burn of the previous frame's thrust and Mach number.
    flow = div(mul(add(mul(f(0.29), mach), f(0.37)), abs(thrust)), mul(reverse, G))
    burn = div(flow, 3600.0)
    mass, fuel = sub(mass, burn), sub(fuel, burn)
    weight = mul(G, mass)
    assert fuel > 200

    # Flight model.
    sigma = div(sub(20160.0, alt_m), add(20160.0, alt_m))
    half_rho = mul(sigma, f(0.6113))
    thrust = mul(float(n1 * abs(n1) * engines), add(sub(1.0, mul(f(0.9), mach)), mul(f(0.5), mach, mach)),
                 f(0.0001), reverse, RATED, sigma)
    phi, h = mul(bank, D2R), mul(heading, D2R)
    gam, theta = mul(gamma_deg, D2R), mul(pitch, D2R)
    cg, sg = cosF(gam), sinF(gam)
    induced = f(0.0476) if alt_ft > 50.0 else sub(f(0.0476), mul(f(0.02), sub(1.0, div(alt_ft, 50.0))))
    assert mach <= f(0.86)  # no wave drag in this run
    alpha7 = mul(alpha, alpha, alpha, alpha, alpha, alpha, alpha)
    cd = add(add(mul(add(float(gear + config_drag + airbrake), mach_drag), f(0.001)), mul(induced, cl, cl)),
             mul(float(high_alpha), alpha7, f(1e-12)))
    drag = mul(WING, half_rho, asq, cd)
    if alt_m > 0:
        friction = 0.0
    else:
        gs2 = mul(gs, gs)
        limit = div(mul(f(0.02), sub(weight, lift), add(gs2, 15.0)), add(gs2, 5.0))
        if 0 < thrust < limit:
            friction = thrust
    brake = 0.0
    drag_along = mul(drag, cg) if gs > 1.0 else 0.0
    along = div(sub(sub(sub(sub(mul(thrust, cosF(theta)), mul(lift, sg)), drag_along), brake), friction), mass)
    turn = abs(div(mul(sinF(phi), lift, cg), mass))
    steer = abs(div(mul(gs, gs, steering, D2R), 15.0))
    turn_side = add(h, mul(float(sgn(bank)), mul(90.0, D2R)))
    accel_n = add(mul(cosF(h), along), mul(cosF(turn_side), turn))
    accel_e = add(mul(sinF(h), along), mul(sinF(turn_side), turn))
    steer_side = add(h, mul(float(sgn(steering)), mul(90.0, D2R)))
    vn = add(add(vn, mul(cosF(steer_side), steer)), accel_n)
    ve = add(add(ve, mul(sinF(steer_side), steer)), accel_e)
    if vn == 0.0:
        vn = EPS
    hs2 = add(mul(vn, vn), mul(ve, ve))
    hs = sqrtF(hs2)
    if hs > 1.0:
        heading = add(div(atanF(div(ve, vn)), D2R), float(90 * (2 - sgn(ve) - sgn(vn) * sgn(ve))))
    ground_effect = sub(f(1.05), mul(f(0.0016), alt_ft)) if alt_ft < 50.0 else 1.0
    alpha5 = mul(alpha, alpha, alpha, alpha, alpha)
    mach7 = mul(mach, mach, mach, mach, mach, mach, mach)
    cl = div(sub(add(mul(float(lift_base), f(0.01)), mul(80.0, alpha, f(0.001))), mul(float(lift_curvature), alpha5, f(1e-9))),
             sqrtF(add(sub(1.0, mul(mach, mach)), mach7)))
    if cl < 0 and alpha > stall:
        cl = 0.0
    lift = mul(WING, half_rho, ground_effect, cl, asq)
    v_accel = div(sub(add(sub(mul(lift, cosF(phi), cg), mul(drag, sg)), mul(thrust, sinF(theta))), weight), mass)
    vs = add(vs, v_accel)
    if vs <= 0 and alt_m <= 0:
        v_accel = vs = 0.0
    alt_m = add(add(alt_m, vs), mul(0.5, v_accel))
    alt_ft = mul(alt_m, f(3.2787))
    if alt_m <= 0:
        alt_m = alt_ft = 0.0
    asq = add(mul(vs, vs), hs2)
    tas = sqrtF(asq)
    tas_kt = nearest(mul(KNOTS, tas))
    ias = nearest(mul(float(tas_kt), sqrtF(mul(add(1.0, mul(f(0.25), mach, mach)), sigma))))
    mach = div(tas, sub(340.0, mul(f(0.0044), alt_m)))
    gamma_deg = div(atanF(div(vs, add(hs, EPS))), D2R)
    alpha = add(sub(pitch, gamma_deg), 2.0)

    # Stall gate: below the stall angle it changes nothing.
    assert alpha < stall
    gs = hs  # still air: the ground speed is the air-relative speed

    print(f"{frame} tas={tas:.9g} ias={ias} alt={alt_ft:.9g} vs={vs:.9g} pitch={pitch:.9g} "
          f"aoa={alpha:.9g} hdg={heading:.9g} mass={mass:.9g}")
