"""How the end-to-end scripts tell their checks: "ok   WHAT" or "FAIL WHAT" (and the detail, when
one is given, after a failure), kept in the two lists a script ends its run by."""

passed = []
failures = []


def check(ok, what, detail=""):
    """Tells one check; returns whether it held."""
    print(("ok   " if ok else "FAIL ") + what)
    (passed if ok else failures).append(what)
    if not ok and detail:
        print(detail)
    return bool(ok)
