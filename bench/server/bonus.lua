-- wrk: bonus requests of many signed-in players, each with its own Idempotency-Key, over keep-alive.
local tokens = {}
for line in io.lines(os.getenv("BENCH_TOKENS")) do tokens[#tokens + 1] = line end
local counter = 0
local thread_id = 0
setup = function(thread)
    thread_id = thread_id + 1
    thread:set("id", thread_id)
end
request = function()
    counter = counter + 1
    local token = tokens[(counter % #tokens) + 1]
    return wrk.format("POST", "/app/api/fishing/timed_bonus/1",
        {["Authorization"] = "Bearer " .. token, ["Content-Length"] = "0",
         ["Idempotency-Key"] = "bench-" .. tostring(id) .. "-" .. tostring(counter)}, "")
end
