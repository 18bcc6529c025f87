"""Models of the colour functions of the convertor-function and colour-set tests, written from
the PDF definitions of the function types, independent of the program's own evaluators.

Usage: tint_models.py MODEL ARGS... with one colour of inputs per line on standard input; each
line of output is the colour the model gives, as fractions 0 to 1.

  exponential N C0... -- C1...   FunctionType 2: C0 + x^N (C1 - C0), x clipped to 0..1
  first-to-black                 DeviceCMYK 0 0 0 x1 from the first of the inputs
  palette N HIVAL BYTES...       Indexed lookup: entry round(x) (clipped to 0..hival) of N bytes
"""
import math
import sys


def clip(x, low, high):
    return min(max(x, low), high)


def exponential(args, inputs):
    split = args.index("--")
    n = float(args[0])
    c0 = [float(v) for v in args[1:split]]
    c1 = [float(v) for v in args[split + 1:]]
    x = clip(inputs[0], 0.0, 1.0)
    return [a + x ** n * (b - a) for a, b in zip(c0, c1)]


def first_to_black(args, inputs):
    return [0.0, 0.0, 0.0, inputs[0]]


def palette(args, inputs):
    n = int(args[0])
    hival = int(args[1])
    table = [int(v) for v in args[2:]]
    index = int(clip(math.floor(inputs[0] + 0.5), 0, hival))
    return [b / 255.0 for b in table[index * n:(index + 1) * n]]


MODELS = {"exponential": exponential, "first-to-black": first_to_black, "palette": palette}


def main():
    model = MODELS[sys.argv[1]]
    args = sys.argv[2:]
    for line in sys.stdin:
        if line.strip():
            inputs = [float(v) for v in line.split()]
            print(" ".join("%.12f" % v for v in model(args, inputs)))


if __name__ == "__main__":
    main()
