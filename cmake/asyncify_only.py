#!/usr/bin/env python3
"""The functions of the page's WebAssembly that can be on the stack when a wait returns to the
browser: Asyncify's only-list, so that nothing else is instrumented.

usage: asyncify_only.py WAT ASYNC-IMPORT... > LIST

WAT is the page linked without Asyncify, names kept (wasm-dis of it): the module the Asyncify pass
is given. A function can reach a wait if it calls an async import or a function that can, or calls
through a pointer a function that can. A call that may throw goes through Emscripten's
invoke_SIG(index, ...), which calls the table's function at index: with a constant index, that is a
direct call. Any other call through a pointer reaches only functions of its own type whose index
the program holds somewhere: in its data (vtables, tables of handlers) or as a constant of its code
other than such an invoke's index. That is never too few.
"""
import re
import sys

IMPORT = re.compile(r'^ \(import "[^"]*" "[^"]*" \(func \$(\S+)(.*)\)\)$')
ELEM = re.compile(r'^ \(elem \(i32\.const (\d+)\)(.*)\)$')
DATA = re.compile(r'^ \(data (?:\$\S+ )?(?:\(i32\.const (\d+)\) )?"(.*)"\)$')
FUNC = re.compile(r'^ \(func \$(\S+)(.*)$')
CALL = re.compile(r'\((?:call|return_call) \$([^\s()]+)')
INDIRECT = re.compile(r'\((?:call_indirect|return_call_indirect)(?: \$\S+)? \(type \$([^\s()]+)\)')
CONST = re.compile(r'\(i32\.const (-?\d+)\)')
PARAM = re.compile(r'\(param (?:\$\S+ )?([^()]+)\)')
RESULT = re.compile(r'\(result ([^()]+)\)')
ESCAPES = {'n': 10, 't': 9, 'r': 13, '"': 34, "'": 39, '\\': 92}


def signature(rest, skip=0):
    params = [t for group in PARAM.findall(rest) for t in group.split()][skip:]
    result = [t for group in RESULT.findall(rest) for t in group.split()]
    return '_'.join(params or ['none']) + '_=>_' + '_'.join(result or ['none'])


def data_words(start, text):
    """The aligned 32-bit words of a data segment."""
    data, i = bytearray(), 0
    while i < len(text):
        if text[i] != '\\':
            data += text[i].encode('utf-8')
            i += 1
        elif text[i + 1] in ESCAPES:
            data.append(ESCAPES[text[i + 1]])
            i += 2
        else:
            data.append(int(text[i + 1:i + 3], 16))
            i += 3
    return {int.from_bytes(data[j:j + 4], 'little') for j in range(-start % 4, len(data) - 3, 4)}


def read(wat):
    """Each function's direct callees and the types of its calls through a pointer; each function's
    type; the functions whose index the program holds."""
    calls, pointer_calls, types, invokes, table = {}, {}, {}, {}, {}
    held = set()
    current, invoke = None, None
    with open(wat, encoding='utf-8') as text:
        for line in text:
            found = FUNC.match(line)
            if found:
                current = found.group(1)
                types[current] = signature(found.group(2))
                calls[current], pointer_calls[current] = set(), set()
                continue
            if current is None or not line.startswith('  '):
                current = None
                found = IMPORT.match(line)
                if found:
                    name, rest = found.groups()
                    types[name] = signature(rest)
                    if re.match(r'(legalimport\$)?invoke_', name):
                        invokes[name] = signature(rest, skip=1)
                found = ELEM.match(line)
                if found:
                    for i, name in enumerate(re.findall(r'\$(\S+)', found.group(2))):
                        table[int(found.group(1)) + i] = name
                found = DATA.match(line)
                if found:
                    held |= data_words(int(found.group(1) or 0), found.group(2))
                continue
            # An invoke's index is the line after it.
            if invoke:
                index = CONST.fullmatch(line.strip())
                if index and int(index.group(1)) in table:
                    calls[current].add(table[int(index.group(1))])
                    invoke = None
                    continue
                pointer_calls[current].add(invokes[invoke])
                invoke = None
            held.update(int(n) for n in CONST.findall(line))
            for target in CALL.findall(line):
                if target in invokes:
                    invoke = target
                else:
                    calls[current].add(target)
            pointer_calls[current].update(INDIRECT.findall(line))
    return calls, pointer_calls, types, {table[i] for i in held if i in table}


def main():
    calls, pointer_calls, types, pointed = read(sys.argv[1])
    reaching, reaching_types = set(sys.argv[2:]), set()
    changed = True
    while changed:
        changed = False
        for func in calls:
            if func not in reaching and (calls[func] & reaching or pointer_calls[func] & reaching_types):
                reaching.add(func)
                if func in pointed:
                    reaching_types.add(types[func])
                changed = True
    found = sorted(reaching & calls.keys())
    if not found:
        sys.exit('asyncify_only.py: nothing calls ' + ' '.join(sys.argv[2:]))
    print('\n'.join(found))


main()
