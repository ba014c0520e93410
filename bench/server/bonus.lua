-- wrk: bonus requests of many signed-in players over keep-alive, each with its own Idempotency-Key (a
-- stored answer per request) unless BENCH_NO_KEY is set.
local tokens = {}
for line in io.lines(os.getenv("BENCH_TOKENS")) do tokens[#tokens + 1] = line end
local counter = 0
local thread_id = 0
setup = function(thread)
    thread_id = thread_id + 1
    thread:set("id", thread_id)
end
local keyed = os.getenv("BENCH_NO_KEY") == nil
request = function()
    counter = counter + 1
    local token = tokens[(counter % #tokens) + 1]
    local headers = {["Authorization"] = "Bearer " .. token, ["Content-Length"] = "0"}
    if keyed then
        headers["Idempotency-Key"] = "bench-" .. tostring(id) .. "-" .. tostring(counter)
    end
    return wrk.format("POST", "/app/api/fishing/timed_bonus/1", headers, "")
end
