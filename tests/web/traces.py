"""Runs of the same options natively and in the page, each writing --trace, and the first frame
where two traces part. Shared by tools/trace-compare, tools/web-compare and the browser tests."""
import json
import pathlib
import subprocess

PAGE_TRACE = "/tmp/trace.txt"  # in the page's in-memory file system


def read(path):
    """[(frame, {field: value}, [object lines])] in file order."""
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("  "):
                if out:
                    out[-1][2].append(line.strip())
            elif line.strip():
                parts = line.split()
                out.append((int(parts[0]), dict(p.split("=", 1) for p in parts[1:]), []))
    return out


def first_parting(a_path, b_path):
    """(None, "N frames alike") or (frame, what parts there: the fields, and the first object
    whose position differs when both list that frame's objects)."""
    a, b = read(a_path), read(b_path)
    for (frame, fa, oa), (frame_b, fb, ob) in zip(a, b):
        if frame != frame_b:
            return frame, f"frame {frame} against frame {frame_b}"
        fields = [k for k in fa if fa.get(k) != fb.get(k)] + [k for k in fb if k not in fa]
        if not fields and oa == ob:
            continue
        lines = [f"frame {frame}: " + ", ".join(f"{k} {fa.get(k)} against {fb.get(k)}" for k in fields)]
        first = next(((x, y) for x, y in zip(oa, ob) if x != y), None)
        if first:
            lines.append(f"  first object that parts:\n    {first[0]}\n    {first[1]}")
        elif len(oa) != len(ob):
            lines.append(f"  {len(oa)} objects listed against {len(ob)}")
        return frame, "\n".join(lines)
    if len(a) != len(b):
        longer, path = (a, a_path) if len(a) > len(b) else (b, b_path)
        frame = longer[min(len(a), len(b))][0]
        return frame, f"frame {frame} is only in {path}"
    return None, f"{len(a)} frames alike"


def native_run(binary, args, work):
    """Runs the native binary with `args` plus a trace and a dump in `work` (fresh data dir)."""
    work = pathlib.Path(work)
    data = work / "native-data"
    data.mkdir(parents=True)
    subprocess.run([binary, *args.split(), "--trace", str(work / "native.trace"), "--data-dir", str(data),
                    "--dump", str(work / "native.json"), "--quiet"], check=True)
    return json.loads((work / "native.json").read_text())


def page_run(session, args, work, timeout):
    """Runs `args` in the page of a browser.Session with a fresh profile; writes work/web.trace."""
    import browser  # Selenium: only where a browser runs
    driver = session.driver
    driver.get(session.server.url(f"{args} --trace {PAGE_TRACE}"))
    browser.wait_for(driver, "soulgate.status() === 'finished'", timeout, "the page's run")
    trace = driver.execute_script(f"return Module.FS.readFile('{PAGE_TRACE}', {{encoding: 'utf8'}})")
    (pathlib.Path(work) / "web.trace").write_text(trace)
    return driver.execute_script("return soulgate.dump()")
