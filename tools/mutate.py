#!/usr/bin/env python3
"""Mutation testing of the game's own code (game/*.cpp, scores/*.cpp).

Makes seeded textual mutants (an operator flipped, a constant moved by one, a statement
removed), builds each incrementally in one of a few worker copies of the tree, runs the suite
without the end-to-end tests, and writes a report of killed and surviving mutants with file and
line.

    tools/mutate.py                      # 220 mutants, seed 1, 3 workers
    tools/mutate.py --count 300 --seed 7 --workers 4
    tools/mutate.py --targets tools/mutants-of-note.txt   # the mutants listed in a file
    tools/mutate.py --again build/mutate/report.jsonl   # the survivors of a report, once more
    tools/mutate.py --list               # print the chosen mutants, build nothing

A targets file holds one mutant a line, "path:line: old => new" (the first "old" on that line
becomes "new"); "#" starts a comment. Reports go to build/mutate/: report.txt and .jsonl for a drawn
run, targets-<file>.*, again.*, with -sanitize added for a sanitized run, and the suite's output
of every killed mutant in <report>-logs/.
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Words that start a declaration or a control line: such lines are never removed.
KEEP_WORDS = ("int ", "double ", "const ", "static ", "char ", "bool ", "return", "break", "continue",
              "for ", "for(", "if ", "if(", "else", "case ", "default", "struct ", "unsigned ", "auto ",
              "extern ", "uint32_t ", "float ", "long ", "Actor", "constexpr ", "namespace", "using ",
              "switch", "while", "do ", "std::", "size_t ")


def code_mask(line, in_block):
    """The line with comments and the insides of string and character literals blanked out
    (same length), and whether a block comment is still open at its end."""
    out = []
    i = 0
    n = len(line)
    while i < n:
        if in_block:
            end = line.find("*/", i)
            if end < 0:
                out.append(" " * (n - i))
                return "".join(out), True
            out.append(" " * (end + 2 - i))
            i = end + 2
            in_block = False
            continue
        c = line[i]
        if line.startswith("//", i):
            out.append(" " * (n - i))
            break
        if line.startswith("/*", i):
            in_block = True
            out.append("  ")
            i += 2
            continue
        if c in "\"'":
            j = i + 1
            while j < n and line[j] != c:
                j += 2 if line[j] == "\\" else 1
            j = min(j, n - 1)
            out.append(c + " " * (j - i - 1) + line[j])
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out), in_block


OPERATOR_RULES = [
    # (regex on the masked code, replacement)
    (r"(?<![<>=!])<=(?!=)", "<"),
    (r"(?<![<>=!-])>=(?!=)", ">"),
    (r"(?<![<>\-])<(?![<=])", "<="),
    (r"(?<![<>\-])>(?![>=])", ">="),
    (r"==", "!="),
    (r"!=", "=="),
    (r"&&", "||"),
    (r"\|\|", "&&"),
    (r"\+=", "-="),
    (r"-=", "+="),
    (r"\+\+", "--"),
    (r"--", "++"),
    (r"(?<=[\w)\]] )\+(?= )", "-"),
    (r"(?<=[\w)\]] )-(?= )", "+"),
    (r"(?<=[\w)\]] )\*(?= )", "/"),
    (r"(?<=[\w)\]] )/(?= )", "*"),
]

NUMBER = re.compile(r"(?<![\w.])(\d+\.\d+|\d+)(?![\w.])")


def sites_of_file(path):
    rel = os.path.relpath(path, ROOT)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    sites = []
    in_block = False
    for number, line in enumerate(lines, 1):
        masked, in_block_after = code_mask(line, in_block)
        in_block = in_block_after
        stripped = masked.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if "include" in stripped:
            continue
        # Angle brackets of casts and templates are no operators.
        masked_ops = re.sub(r"(_cast|template|std::\w+)<[^<>]*>", lambda t: " " * len(t.group(0)), masked)
        for pattern, new in OPERATOR_RULES:
            for m in re.finditer(pattern, masked_ops):
                sites.append({"kind": "operator", "file": rel, "line": number, "col": m.start(),
                              "old": m.group(0), "new": new})
        for m in NUMBER.finditer(masked):
            text = m.group(1)
            # Array sizes at file level make mutants that only fail to build or change nothing.
            if masked.startswith(("static const char", "const char")):
                continue
            if "." in text:
                whole, frac = text.split(".")
                for step in (1, -1):
                    value = int(whole) + step
                    if value >= 0:
                        sites.append({"kind": "constant", "file": rel, "line": number, "col": m.start(),
                                      "old": text, "new": "%d.%s" % (value, frac)})
            else:
                value = int(text)
                for step in (1, -1):
                    if value + step >= 0:
                        sites.append({"kind": "constant", "file": rel, "line": number, "col": m.start(),
                                      "old": text, "new": str(value + step)})
        # Statements inside a function (indented), ending with ";", no braces, no declaration.
        if (line.startswith("  ") and stripped.endswith(";") and "{" not in stripped and "}" not in stripped
                and not stripped.startswith(KEEP_WORDS) and stripped.count("(") == stripped.count(")")
                and not re.match(r"^[A-Za-z_][\w:<>]*\s*[*&]?\s+[A-Za-z_]\w*\s*(=|;|\[)", stripped)):
            col = len(masked) - len(masked.lstrip())
            sites.append({"kind": "removal", "file": rel, "line": number, "col": col,
                          "old": line[col:col + len(stripped)], "new": ";"})
    return sites


def all_sites(globs):
    sites = []
    for folder in globs:
        base = os.path.join(ROOT, folder)
        for name in sorted(os.listdir(base)):
            if name.endswith(".cpp"):
                sites.extend(sites_of_file(os.path.join(base, name)))
    return sites


def choose(sites, count, seed):
    """Draws `count` distinct mutants: first a kind (operator, constant, removal) at random,
    then a site of that kind, so each kind is about a third of the sample."""
    rng = random.Random(seed)
    by_kind = {}
    for s in sites:
        by_kind.setdefault(s["kind"], []).append(s)
    for k in by_kind:
        rng.shuffle(by_kind[k])
    kinds = sorted(by_kind)
    chosen = []
    while len(chosen) < count and any(by_kind.values()):
        k = rng.choice(kinds)
        if by_kind[k]:
            chosen.append(by_kind[k].pop())
    return chosen


def read_targets(path):
    mutants = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip() if not raw.lstrip().startswith("#") else ""
            if not line:
                continue
            where, change = line.split(": ", 1)
            file, number = where.rsplit(":", 1)
            old, new = change.split(" => ", 1)
            mutants.append({"kind": "target", "file": file, "line": int(number), "col": -1,
                            "old": old.strip(), "new": new.strip(), "note": raw.split("#", 1)[1].strip()
                            if "#" in raw else ""})
    return mutants


def apply(text, m):
    lines = text.split("\n")
    line = lines[m["line"] - 1]
    if m["col"] >= 0:
        if line[m["col"]:m["col"] + len(m["old"])] != m["old"]:
            raise ValueError("mutant site moved: %s:%d" % (m["file"], m["line"]))
        line = line[:m["col"]] + m["new"] + line[m["col"] + len(m["old"]):]
    else:
        if m["old"] not in line:
            raise ValueError("no %r on %s:%d" % (m["old"], m["file"], m["line"]))
        line = line.replace(m["old"], m["new"], 1)
    lines[m["line"] - 1] = line
    return "\n".join(lines)


def run(cmd, cwd, timeout):
    try:
        p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout,
                           text=True, errors="replace")
        return p.returncode, p.stdout
    except subprocess.TimeoutExpired as e:
        out = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        return None, out


def copy_tree(dest):
    """Copies the work tree's files (tracked and new, not ignored) to dest, each only when its
    content differs, so a worker's build stays incremental."""
    names = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "-z"], cwd=ROOT, check=True,
                           stdout=subprocess.PIPE).stdout.decode().split("\0")
    for name in filter(None, names):
        source = os.path.join(ROOT, name)
        if not os.path.isfile(source):
            continue
        target = os.path.join(dest, name)
        with open(source, "rb") as f:
            data = f.read()
        if os.path.exists(target):
            with open(target, "rb") as f:
                if f.read() == data:
                    continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(source, target)


class Worker:
    def __init__(self, index, base, jobs, exclude, cmake_options):
        self.dir = os.path.join(base, "w%d" % index)
        self.src = os.path.join(self.dir, "src")
        self.build = os.path.join(self.dir, "build")
        self.jobs = jobs
        self.exclude = exclude
        self.cmake_options = cmake_options
        self.logs = None

    def prepare(self):
        os.makedirs(self.dir, exist_ok=True)
        copy_tree(self.src)
        subprocess.run(["cmake", "-S", self.src, "-B", self.build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
                       + self.cmake_options, check=True, stdout=subprocess.DEVNULL)
        code, out = run(["cmake", "--build", self.build, "-j%d" % self.jobs], self.src, 1800)
        if code != 0:
            raise RuntimeError("worker %s does not build:\n%s" % (self.dir, out[-3000:]))

    def suite(self):
        code, out = run(["ctest", "-j%d" % self.jobs, "-E", self.exclude, "--stop-on-failure", "--timeout", "120",
                         "--output-on-failure"],
                        self.build, 900)
        return code, out

    def keep_log(self, m, out):
        """The suite's output for a killed mutant, to see what caught it."""
        os.makedirs(self.logs, exist_ok=True)
        with open(os.path.join(self.logs, "%d.txt" % m["id"]), "w", encoding="utf-8") as f:
            f.write(describe(m) + "\n" + out[-20000:])

    def try_mutant(self, m):
        path = os.path.join(self.src, m["file"])
        with open(path, encoding="utf-8") as f:
            original = f.read()
        try:
            mutated = apply(original, m)
        except ValueError as e:
            return dict(m, status="skipped", detail=str(e))
        with open(path, "w", encoding="utf-8") as f:
            f.write(mutated)
        started = time.time()
        try:
            code, out = run(["cmake", "--build", self.build, "-j%d" % self.jobs], self.src, 900)
            if code != 0:
                return dict(m, status="stillborn", detail="does not build", seconds=round(time.time() - started))
            code, out = self.suite()
            if code is None:
                return dict(m, status="killed", detail="suite timed out", seconds=round(time.time() - started))
            if code == 0:
                return dict(m, status="survived", detail="", seconds=round(time.time() - started))
            self.keep_log(m, out)
            failed = re.findall(r"\d+ - (\S+) \((?:Failed|Timeout|SEGFAULT|Subprocess aborted|Exception|[^)]*)\)", out)
            if not failed:
                failed = re.findall(r"Test +#\d+: (\S+) \.+\*+\w+", out)
            return dict(m, status="killed", detail=", ".join(failed[:3]) or "suite failed",
                        seconds=round(time.time() - started))
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)


def describe(m):
    return "%s:%d %s %r => %r" % (m["file"], m["line"], m["kind"], m["old"], m["new"])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--count", type=int, default=220)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--workers", type=int, default=3)
    ap.add_argument("--jobs", type=int, default=3, help="build and test jobs per worker")
    ap.add_argument("--targets", help="file of mutants to try instead of drawn ones")
    ap.add_argument("--again", help="report.jsonl of an earlier run: its survivors are tried again")
    ap.add_argument("--sanitize", action="store_true",
                    help="build the workers with ASan and UBSan, as the second half of the test command does")
    ap.add_argument("--exclude", default=r"^e2e\.", help="ctest -E pattern of tests left out")
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "mutate"))
    ap.add_argument("--work", default=os.path.join("/tmp", "vorlenix-mutate-%d" % os.getuid()))
    ap.add_argument("--list", action="store_true", help="print the chosen mutants and stop")
    args = ap.parse_args()

    if args.targets:
        mutants = read_targets(args.targets)
    elif args.again:
        with open(args.again, encoding="utf-8") as f:
            earlier = [json.loads(line) for line in f if line.strip()]
        mutants = [{k: r[k] for k in ("kind", "file", "line", "col", "old", "new", "id")}
                   for r in sorted(earlier, key=lambda r: r["id"]) if r["status"] == "survived"]
    else:
        mutants = choose(all_sites(["game", "scores"]), args.count, args.seed)
    for i, m in enumerate(mutants):
        m.setdefault("id", i + 1)
    if args.list:
        for m in mutants:
            print("%4d %s" % (m["id"], describe(m)))
        return 0

    os.makedirs(args.out, exist_ok=True)
    # Each kind of run keeps its own report: a drawn run, a targets file's run, a re-run.
    if args.targets:
        name = "targets-" + os.path.splitext(os.path.basename(args.targets))[0]
    elif args.again:
        name = "again"
    else:
        name = "report"
    name += "-sanitize" if args.sanitize else ""
    report_jsonl = os.path.join(args.out, name + ".jsonl")
    work = args.work + ("-sanitize" if args.sanitize else "")
    options = ["-DVORLENIX_SANITIZE=ON"] if args.sanitize else []
    workers = [Worker(i, work, args.jobs, args.exclude, options) for i in range(args.workers)]
    for w in workers:
        w.logs = os.path.join(args.out, name + "-logs")
    print("preparing %d workers in %s" % (len(workers), work), flush=True)
    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(lambda w: w.prepare(), workers))
    code, out = workers[0].suite()
    if code != 0:
        print("the suite fails without a mutant:\n" + out[-3000:], file=sys.stderr)
        return 1

    free = list(workers)
    lock = threading.Condition()
    results = []

    def job(m):
        with lock:
            while not free:
                lock.wait()
            w = free.pop()
        try:
            r = w.try_mutant(m)
        finally:
            with lock:
                free.append(w)
                lock.notify()
        with lock:
            results.append(r)
            print("%4d/%d %-9s %s  %s" % (len(results), len(mutants), r["status"], describe(r), r.get("detail", "")),
                  flush=True)
            with open(report_jsonl, "a", encoding="utf-8") as f:
                f.write(json.dumps(r, ensure_ascii=False) + "\n")
        return r

    open(report_jsonl, "w").close()
    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(job, mutants))

    results.sort(key=lambda r: r["id"])
    counts = {}
    for r in results:
        counts[r["status"]] = counts.get(r["status"], 0) + 1
    built = counts.get("killed", 0) + counts.get("survived", 0)
    lines = ["Mutants: %d from %s" % (len(results), args.targets or args.again) if args.targets or args.again
             else "Mutants: %d drawn (seed %d)" % (len(results), args.seed),
             "built and run: %d; killed %d, survived %d; did not build %d; skipped %d" % (
                 built, counts.get("killed", 0), counts.get("survived", 0), counts.get("stillborn", 0),
                 counts.get("skipped", 0)),
             "killed of those built: %.1f %%" % (100.0 * counts.get("killed", 0) / built if built else 0), "",
             "Survivors:"]
    lines += ["  #%d %s%s" % (r["id"], describe(r), ("  (" + r["note"] + ")") if r.get("note") else "")
              for r in results if r["status"] == "survived"]
    lines += ["", "Killed:"]
    lines += ["  #%d %s  by %s%s" % (r["id"], describe(r), r["detail"], ("  (" + r["note"] + ")") if r.get("note") else "")
              for r in results if r["status"] == "killed"]
    lines += ["", "Did not build or skipped:"]
    lines += ["  #%d %s  %s" % (r["id"], describe(r), r["detail"]) for r in results
              if r["status"] in ("stillborn", "skipped")]
    report = os.path.join(args.out, name + ".txt")
    with open(report, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines[:3]))
    print("report: " + report)
    return 0


if __name__ == "__main__":
    sys.exit(main())
